#include "game/enemy/EnemyAI.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/frame/GlobalObject.h"
#include "game/lib/AnimCallbackEvent.h"
#include "game/sound/SoundManager.h"

namespace game {

using engine::Node;

namespace {

void PlaySE(const char* name) {
    if (auto* sound = SystemCore<SoundManager>()) sound->PlaySE(name);
}

float HipSpeed(const engine::Handle<engine::Rigidbody>& hips) {
    return hips ? hips->Speed() : 0.0f;
}

}  // namespace

void EnemyAI::Init() {
    Node* root = body.Get();
    if (!root) return;
    hipTransform = root->FindInDescendants("pelvis");
    hipRigidbody = hipTransform ? hipTransform->GetComponent<engine::Rigidbody>() : nullptr;

    bodyRenderer = root->GetComponentInChildren<engine::Renderer>(true);
    partsColliders.clear();
    rigidbodies.clear();
    for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>(true)) {
        partsColliders.emplace_back(c);
        if (auto* rb = c->GetNode()->GetComponent<engine::Rigidbody>())
            rigidbodies.emplace_back(c, rb);
    }
    bodyChildren.clear();
    root->Walk([this](Node& n) {
        bodyChildren.push_back(
            {&n, n.LocalRotation(), n.LocalRotation(), n.LocalPosition(), n.LocalPosition()});
        return true;
    });

    // Clones share their template's materials; give this enemy a body
    // material of its own, worn by every part that wore the template's.
    if (bodyRenderer) {
        std::shared_ptr<engine::Material> shared = bodyRenderer->SharedMaterial();
        bodyMaterial_ = shared->Clone();
        for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(true))
            if (r->SharedMaterial() == shared) r->SetSharedMaterial(bodyMaterial_);
        defaultBodyColor = bodyMaterial_->color;
    }

    SwitchRagdoll(false);
    if (blood) blood->SetActive(false);
}

void EnemyAI::StepUpdate() {}

void EnemyAI::Update() {
    UpdateDeadEffect();
    // Getting up from a ragdoll and the fear of being aimed at belong to the
    // kinds that move; a standing enemy that was ragdolled stays limp.
}

void EnemyAI::LateUpdate() {}

void EnemyAI::SwitchRagdoll(bool on) {
    const glm::vec2 v = bodyRigidBody ? bodyRigidBody->Velocity() : glm::vec2(0.0f);
    for (const auto& handle : partsColliders) {
        engine::Collider* c = handle.Get();
        if (!c) continue;
        Node* node = c->GetNode();
        auto* rb = node->GetComponent<engine::Rigidbody>();
        if (node == body.Get()) {
            c->SetEnabled(!on);
            if (rb) rb->SetIsKinematic(on);
            continue;
        }
        c->SetEnabled(on);
        if (!rb) continue;
        if (on) {
            // A kinematic part rides along with the root's node, but its body
            // is only put where the node is when the node itself is written
            // (by the animator); re-writing the pose moves every part's body
            // onto its node before the step that sets it free.
            node->SetLocalPose(node->LocalPosition(), node->LocalRotation());
            rb->SetIsKinematic(false);
            rb->SetVelocity(v);
        } else {
            rb->SetIsKinematic(true);
        }
    }
}

void EnemyAI::StartRagDoll() {
    if (state_ != eState::Normal && state_ != eState::GetUp) return;
    state_ = eState::Ragdoll;
    if (animator) animator->SetEnabled(false);
    SwitchRagdoll(true);
    ragdollStopStartSec = engine::Time::GameTime();
}

void EnemyAI::Dead(EnemyDamageType type) {
    if (state_ == eState::Dead) return;
    if (animator) animator->SetEnabled(false);
    SwitchRagdoll(true);
    deadType_ = type;
    state_ = eState::Dead;
    if (blood) {
        blood->SetActive(true);
        blood->SetLocalScale(glm::vec3(0.0f));
    }
    startedDeadEff = false;
}

bool EnemyAI::isEndDeadEffest() const {
    return state_ == eState::Dead && startedDeadEff &&
           engine::Time::GameTime() > bloodStartSec + double(bloodNeedSec);
}

void EnemyAI::StartDeadEffect() {
    startedDeadEff = true;
    bloodStartSec = engine::Time::GameTime();
    if (!blood || !hipTransform) return;
    const glm::vec3 hips = hipTransform->Position();
    engine::RaycastHit hit;
    engine::Scene* scene = hipTransform->GetScene();
    auto* world = scene ? &scene->Service<engine::PhysicsWorld>() : nullptr;
    if (world && world->RayCast(glm::vec2(hips), {0.0f, -1.0f}, hit, kBloodFloorReach,
                                1u << engine::PhysicsLayers::kDefault)) {
        blood->SetPosition({hit.point.x, hit.point.y, blood->Position().z});
    } else {
        // Nothing to pool on (the body lies on another enemy, or over a
        // drop): no pool rather than one where the node happened to be.
        blood->SetActive(false);
    }
}

void EnemyAI::UpdateDeadEffect() {
    if (state_ == eState::Dead) {
        if (!startedDeadEff && HipSpeed(hipRigidbody) < kRestSpeed) {
            chestStopSec += engine::Time::DeltaTime();
            if (chestStopSec >= needChestStopSec) StartDeadEffect();
        } else {
            chestStopSec = 0.0f;
        }
        if (deadType_ == EnemyDamageType::Poison) {
            if (bodyMaterial_)
                bodyMaterial_->color =
                    defaultBodyColor + (poisonDeadColor - defaultBodyColor) * kPoisonTint;
        } else if (startedDeadEff && blood) {
            const float grown = float(engine::Time::GameTime() - bloodStartSec) / bloodNeedSec;
            blood->SetLocalScale(glm::vec3(std::clamp(grown, 0.0f, 1.0f)));
        }
    }
    if (Fukidashi && hipTransform) {
        const glm::vec3 hips = hipTransform->Position();
        Fukidashi->SetPosition({hips.x, hips.y, hips.z - 1.0f});
    }
}

void EnemyAI::ExecDeadEffect(EnemyDamageType type) {
    switch (type) {
        case EnemyDamageType::Poison:
            PlaySE("se_water_drown");
            break;
        case EnemyDamageType::Piercing:
            PlaySE("damage7");
            break;
        default:
            PlaySE("se_punchi");
            break;
    }
    if (!Fukidashi) return;
    if (auto* relay = Fukidashi->GetComponent<AnimCallbackEvent>())
        relay->SetCallback([](int) { PlaySE("se_pien_voice"); });
    Fukidashi->SetActive(true);
}

}  // namespace game
