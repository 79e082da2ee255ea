/*
 * Runs one enemy as a small state machine: Normal, limp, getting up, or dead. Init gathers the
 * parts that the other methods switch and pose, so it has to come first. Update watches how fast
 * the hips move to decide when a limp body gets up or a dead one starts its effect, and LateUpdate
 * then corrects the bones after the animator has written them. StartRagDoll and Dead are the ways
 * into the limp states, and both go through SwitchRagdoll, which also undoes the limpness in
 * GetUp. Dead is final: no method here leaves it.
 */
#include "game/enemy/EnemyAI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtx/quaternion.hpp>
#include "engine/anim/Animator.h"
#include "engine/anim/HumanBone.h"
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

// Without a sound manager the call is silently dropped.
void PlaySE(const char* name) {
    if (auto* sound = SystemCore<SoundManager>()) sound->PlaySE(name);
}

// An enemy without a hip body reports 0, which counts as lying still, so the waits for rest still
// run out.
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
        // Holding the template's pointer here keeps the comparison below valid after bodyRenderer
        // itself has been given the clone.
        std::shared_ptr<engine::Material> shared = bodyRenderer->SharedMaterial();
        bodyMaterial_ = shared->Clone();
        for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(true))
            if (r->SharedMaterial() == shared) r->SetSharedMaterial(bodyMaterial_);
        defaultBodyColor = bodyMaterial_->color;
    }

    // Needs partsColliders filled, since the switch walks that list.
    SwitchRagdoll(false);
    if (blood) blood->SetActive(false);
}

void EnemyAI::StepUpdate() {}

void EnemyAI::Update() {
    UpdateDeadEffect();
    if (state_ == eState::Ragdoll) {
        const double now = engine::Time::GameTime();
        // Movement keeps pushing the start time forward, so only an unbroken still spell counts:
        // last moving at 10.0 s, the enemy gets up just after 10.5 s.
        if (HipSpeed(hipRigidbody) >= kRagdollStillSpeed)
            ragdollStopStartSec = now;
        else if (now > ragdollStopStartSec + double(ragdollStopStartNeedSec))
            GetUp();
    }
    UpdateFear();
}

void EnemyAI::UpdateFear() {
    const bool fear = isFear && state_ != eState::Dead;
    if (animator) {
        animator->SetBool("fear", fear);
        if (animator->LayerCount() > 1) animator->SetLayerWeight(1, fear ? 1.0f : 0.0f);
    }
    // Comparing with the last frame's value plays the warning on the change only, not on each
    // frame of being aimed at.
    if (fear && !beforeIsFear) PlaySE("se_warning");
    if (Ex) {
        if (hipTransform) {
            const glm::vec3 hips = hipTransform->Position();
            Ex->SetPosition({hips.x, hips.y - kExBelowHips, hips.z - kExInFront});
        }
        Ex->SetActive(fear);
    }
    beforeIsFear = fear;
}

void EnemyAI::LateUpdate() {
    if (state_ != eState::GetUp || !hipTransform) return;
    // How much of the stored (ragdoll) pose is kept: all of it until the
    // still time is over, then less over the blend time, which is 0 here.
    const double e = ragdollStopStartSec + double(ragdollStopStartNeedSec);
    // With a blend time of 0, t is 0 and amount stays 1, so the stored pose is kept whole. With
    // 0.5, and the still time ending at 10.5 s, 10.75 s would give an amount of 0.5.
    const double range = double(RagdollToAnimationBlendTime);
    const double now = engine::Time::GameTime();
    const float t = range > 0.0 ? float(std::clamp((now - e) / range, 0.0, 1.0)) : 0.0f;
    const float amount = 1.0f - t;

    const glm::vec3 hipNow = hipTransform->Position();
    // A position other than the one written last time means the animation has moved the hips, so
    // it becomes the new blend source. If it is unchanged, it is this method's own output, and
    // blending from that would apply the blend twice.
    if (hipNow != storedHipsPositionPrivBlend) storedHipsPositionPrivAnim = hipNow;
    storedHipsPositionPrivBlend =
        storedHipsPositionPrivAnim +
        (storedHipsPosition - storedHipsPositionPrivAnim) * std::clamp(amount, 0.0f, 1.0f);
    hipTransform->SetPosition(storedHipsPositionPrivBlend);

    for (TransformComponent& tc : bodyChildren) {
        Node* n = tc.Transform.Get();
        if (!n || n == hipTransform.Get()) continue;
        // The same test per bone: a value equal to the last one written was not touched by the
        // animator and is left alone.
        if (n->LocalRotation() != tc.PrivRotation) {
            tc.PrivRotation = glm::slerp(n->LocalRotation(), tc.StoredRotation, amount);
            n->SetLocalRotation(tc.PrivRotation);
        }
        if (n->LocalPosition() != tc.PrivPosition) {
            tc.PrivPosition = glm::mix(n->LocalPosition(), tc.StoredPosition, amount);
            n->SetLocalPosition(tc.PrivPosition);
        }
    }
    // The state returns to Normal only once nothing of the stored pose remains; while amount is 1
    // the enemy stays in GetUp, from which it can still go limp or die.
    if (std::abs(amount) < std::numeric_limits<float>::min()) state_ = eState::Normal;
}

void EnemyAI::FaceAlongX(float sign) {
    if (Node* root = body.Get())
        root->SetLocalEulerAngles({0.0f, sign > 0.0f ? 0.0f : 180.0f, 0.0f});
}

void EnemyAI::GetUp() {
    if (state_ == eState::GetUp) return;
    Node* root = body.Get();
    Node* hips = hipTransform.Get();
    state_ = eState::GetUp;
    if (animator) animator->SetEnabled(true);
    // The parts go kinematic before the root is moved, so physics does not pull on them while they
    // are being placed.
    SwitchRagdoll(false);
    storedHipsPositionPrivAnim = storedHipsPositionPrivBlend = glm::vec3(0.0f);
    if (!root || !hips) return;
    storedHipsPosition = hips->Position();

    // Move and turn the root under the hips without moving a bone: the root
    // stands on the floor below them, facing the way the body lies.
    glm::vec3 shift = hips->Position() - root->Position();
    // The vertical part is replaced by the way to the floor: a root at y 2.0 over a floor at 0.5
    // gets -1.5. With no floor found, the root rises or drops to hip height.
    shift.y = FloorDistance(shift.y);
    const glm::vec3 direction = RagdollDirection();
    const glm::vec3 hipPos = hips->Position();
    const glm::quat hipRot = hips->Rotation();
    root->SetPosition(root->Position() + shift);
    if (direction.x != 0.0f) FaceAlongX(direction.x);
    // Moving and turning the root carried the hips along, so their world pose is put back; bones
    // parented to the hips return with them.
    hips->SetPose(hipPos, hipRot);
    if (bodyRigidBody) bodyRigidBody->SetVelocity(glm::vec2(0.0f));

    for (TransformComponent& tc : bodyChildren) {
        Node* n = tc.Transform.Get();
        if (!n) continue;
        // Stored after the root has moved, because these are local values and must fit its new
        // place. The Priv copies start equal, so a bone the animator leaves alone compares as
        // unchanged in LateUpdate.
        tc.StoredRotation = tc.PrivRotation = n->LocalRotation();
        tc.StoredPosition = tc.PrivPosition = n->LocalPosition();
    }
}

float EnemyAI::FloorDistance(float fallback) const {
    Node* root = body.Get();
    engine::Scene* scene = hipTransform ? hipTransform->GetScene() : nullptr;
    if (!root || !scene) return fallback;
    const glm::vec3 from = hipTransform->Position();
    bool found = false;
    float top = 0.0f;
    for (const engine::RaycastHit& hit :
         scene->Service<engine::PhysicsWorld>().RayCastAll(glm::vec2(from), {0.0f, -1.0f})) {
        Node* n = hit.GetNode();
        if (!n || n->IsChildOf(root)) continue;
        // The ray passes through everything below, so the highest hit is the surface nearest under
        // the hips. The enemy's own parts are skipped above, or it would stand on itself.
        if (!found || hit.point.y > top) top = hit.point.y;
        found = true;
    }
    return found ? top - root->Position().y : fallback;
}

// Works in the ground plane from head to hips. A body on its back gets up facing its feet, one on
// its front facing its head: on its back with the head at x 0 and the hips at x 1, the result is
// +x. A zero vector means no direction could be told, and GetUp then keeps the present facing.
glm::vec3 EnemyAI::RagdollDirection() const {
    engine::Node* hipsBone =
        animator ? animator->GetBoneTransform(engine::HumanBone::Hips) : nullptr;
    engine::Node* head = animator ? animator->GetBoneTransform(engine::HumanBone::Head) : nullptr;
    if (!hipsBone || !head) return glm::vec3(0.0f);
    auto flat = [](glm::vec3 v) { return glm::vec3(v.x, 0.0f, v.z); };
    const glm::vec3 h0 = flat(hipsBone->Position() - head->Position());
    if (glm::length(h0) < 1e-6f) return glm::vec3(0.0f);
    const glm::vec3 h = glm::normalize(h0);
    bool onBack = false;
    engine::Node* legL = animator->GetBoneTransform(engine::HumanBone::LeftUpperLeg);
    engine::Node* legR = animator->GetBoneTransform(engine::HumanBone::RightUpperLeg);
    if (legL && legR) {
        const glm::vec3 l = flat(legL->Position() - hipsBone->Position());
        const glm::vec3 r = flat(legR->Position() - hipsBone->Position());
        // Turning the left leg onto +x leaves the side of the right leg in the sign of z. With l
        // at (1, 0, 0) and r at (1, 0, -0.2), z is -0.2 and the body counts as on its back.
        if (glm::length(l) > 1e-6f && glm::length(r) > 1e-6f)
            onBack = (glm::rotation(glm::normalize(l), glm::vec3(1, 0, 0)) * r).z < 0.0f;
    }
    return onBack ? h : -h;
}

void EnemyAI::SwitchRagdoll(bool on) {
    // Read before the loop makes the root kinematic, so the parts can take over the speed it had
    // while standing.
    const glm::vec2 v = bodyRigidBody ? bodyRigidBody->Velocity() : glm::vec2(0.0f);
    for (const auto& handle : partsColliders) {
        engine::Collider* c = handle.Get();
        if (!c) continue;
        Node* node = c->GetNode();
        auto* rb = node->GetComponent<engine::Rigidbody>();
        // The root gets the opposite setting from the parts, so the standing body and the ragdoll
        // don't collide at the same time.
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
    // Restarting the still clock here stops a time left from earlier from making the enemy get up
    // on the next update.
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
    // The clock starts before the early return, so isEndDeadEffest comes true even for an enemy
    // with no blood node.
    bloodStartSec = engine::Time::GameTime();
    if (!blood || !hipTransform) return;
    const glm::vec3 hips = hipTransform->Position();
    engine::RaycastHit hit;
    engine::Scene* scene = hipTransform->GetScene();
    auto* world = scene ? &scene->Service<engine::PhysicsWorld>() : nullptr;
    // Only the default layer is searched, and physics is flat, so the pool takes x and y from the
    // hit and keeps its own z.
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
        // Any frame at kRestSpeed or faster sets the count back to zero, so a body that bounces
        // must settle for the full 0.3 s again.
        if (!startedDeadEff && HipSpeed(hipRigidbody) < kRestSpeed) {
            chestStopSec += engine::Time::DeltaTime();
            if (chestStopSec >= needChestStopSec) StartDeadEffect();
        } else {
            chestStopSec = 0.0f;
        }
        // Poison tints from the first update after death, without waiting for rest. The colour is
        // worked out from defaultBodyColor each time, so it does not build up: a red of 1.0
        // becomes 1.0 + (0.41 - 1.0) * 0.9 = 0.469. The pool keeps its scale of 0.
        if (deadType_ == EnemyDamageType::Poison) {
            if (bodyMaterial_)
                bodyMaterial_->color =
                    defaultBodyColor + (poisonDeadColor - defaultBodyColor) * kPoisonTint;
        } else if (startedDeadEff && blood) {
            // Halfway through, at 1.5 s of 3, the pool has half its size; the clamp holds it at
            // full size afterwards.
            const float grown = float(engine::Time::GameTime() - bloodStartSec) / bloodNeedSec;
            blood->SetLocalScale(glm::vec3(std::clamp(grown, 0.0f, 1.0f)));
        }
    }
    // Runs in every state, so the balloon is already at the hips when it is switched on.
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
    // The callback is set before the balloon is activated, so it is in place when the animation's
    // event fires. It captures nothing and so does not depend on this enemy's lifetime.
    if (auto* relay = Fukidashi->GetComponent<AnimCallbackEvent>())
        relay->SetCallback([](int) { PlaySE("se_pien_voice"); });
    Fukidashi->SetActive(true);
}

}  // namespace game
