#include "game/enemy/EnemyAI_Fly.h"

#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"
#include "game/lib/TransformPathUtil.h"

namespace game {

void EnemyAI_Fly::Init() {
    // The plain enemy's parts, not the walker's start: a flyer sets its own.
    EnemyAI::Init();
    autoLookAtMovingForward = false;
    Loop = true;
    if (bodyRigidBody) {
        bodyRigidBody->SetUseGravity(false);
        bodyRigidBody->SetIsKinematic(false);
    }
    speed = kFlySpeed;
    FireEff = body ? TransformPathUtil::GetChildTransform(body.Get(), FireEffPath) : nullptr;
}

void EnemyAI_Fly::Update() {
    EnemyAI::Update();
    if (!FireEff) return;
    const float max = MaxHp();
    FireEff->SetLocalScale(glm::vec3(max > 0.0f ? CurrentHp() / max : 0.0f));
}

}  // namespace game
