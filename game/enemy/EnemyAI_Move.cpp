/*
 * Moves a patrolling enemy one physics step at a time and detects arrival with an overlap query
 * around the target instead of comparing positions.
 */
#include "game/enemy/EnemyAI_Move.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void EnemyAI_Move::Init() {
    EnemyAI::Init();
    Loop = true;
}

void EnemyAI_Move::StepUpdate() {
    Patrol();
}

void EnemyAI_Move::Patrol() {
    if (state() != eState::Normal || finishMove_) return;
    engine::Node* root = body.Get();
    engine::Scene* scene = root ? root->GetScene() : nullptr;
    if (!scene || !bodyRigidBody) return;

    const glm::vec3 target = targetPos();
    // The query finds enemy colliders in general, so the loop below accepts only one on this
    // enemy's own root; a neighbour near the marker doesn't count as arrival.
    nearCheck = scene->Service<engine::PhysicsWorld>().OverlapCircle(
        glm::vec2(target), endPointRadius, 1u << engine::PhysicsLayers::kEnemy, kNearCheck);
    for (engine::Collider* c : nearCheck) {
        if (!c || c->GetNode() != root) continue;
        if (Loop)
            reverce = !reverce;
        else
            finishMove_ = true;
        return;
    }

    const glm::vec3 at = root->Position();
    const glm::vec3 dir = target - at;
    const float distance = glm::length(dir);
    // Already on the target: dividing by a zero distance would spoil the direction.
    if (distance <= 0.0f) return;
    const glm::vec3 unit = dir / distance;
    // Capped so the last step can't overshoot: with 0.05 left and a step of 0.08, it moves 0.05.
    const float step = std::min(speed * engine::Time::FixedDeltaTime(), distance);
    bodyRigidBody->MovePosition(glm::vec2(at + unit * step));

    if (autoLookAtMovingForward && unit.x != 0.0f) FaceAlongX(unit.x);
    if (animator) animator->SetBool("moving", true);
}

}  // namespace game
