#pragma once
// EnemyAI: one enemy's behaviour. A plain object, not a component: the
// EnemyFactory makes it, hands it the enemy's nodes and hit-point getters, and
// drives it from its own ticks (Init once, then StepUpdate each physics step,
// Update each frame and LateUpdate after every frame update).
//
// A standing enemy is one animated dynamic body: the root's rigid body and
// collider, rotation frozen. Its ragdoll parts (the pelvis, limbs, chest and
// head, each with a body and a collider, hinged together) ride along
// kinematic with their colliders off. The ragdoll switch swaps the two: the
// root goes kinematic and its collider off, the parts turn dynamic with the
// root's velocity. Death throws that switch for good; once the hips have lain
// still for needChestStopSec the death effect starts: a blood pool grows
// under the hips over bloodNeedSec (or, for poison, the body turns green
// instead), and isEndDeadEffest tells the stage loop when it is over.
//
// While the stage loop says the gun aims at it (isFear) a living enemy
// shivers on its animator's fear layer, shows its exclamation mark over the
// hips and plays "se_warning" once each time the aim comes onto it.
//
// StartRagDoll (developer tools) lets a living enemy go limp without dying:
// once its hips have lain still ragdollStopStartNeedSec it gets up, its root
// moved under the hips onto the floor they lie on, the bones held in the pose
// they fell in (the hand-over to the animation takes
// RagdollToAnimationBlendTime, which is 0: the pose stays).
//
// The game is drawn flat, so "facing left or right" is a mirror: yaw 0 faces
// +x and yaw 180 (how the factory puts enemies down) faces -x. A quarter
// turn, as a look-at along x would give, would show the model edge-on.
//
// The plain EnemyAI stands where it was put ("stand"). Patrolling, flying and
// bonus kinds derive from it and override the virtual operations, which are
// declared in the order their slots are used: Init, StepUpdate, Update,
// LateUpdate.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "game/enemy/EnemyDamageType.h"

namespace engine {
class Animator;
class Collider;
class Material;
class Node;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace game {

class EnemyAI {
  public:
    enum class eState { Normal = 0, Ragdoll = 1, GetUp = 2, Dead = 3 };

    // One node of the enemy with the pose it had when last stored (getting up
    // blends from it).
    struct TransformComponent {
        engine::Handle<engine::Node> Transform;
        glm::quat PrivRotation{1, 0, 0, 0};
        glm::quat StoredRotation{1, 0, 0, 0};
        glm::vec3 PrivPosition{0.0f};
        glm::vec3 StoredPosition{0.0f};
    };
    using ColliderBody =
        std::pair<engine::Handle<engine::Collider>, engine::Handle<engine::Rigidbody>>;

    EnemyAI() = default;
    virtual ~EnemyAI() = default;
    EnemyAI(const EnemyAI&) = delete;
    EnemyAI& operator=(const EnemyAI&) = delete;

    // ---- ticks, in slot order --------------------------------------------------------
    // Collects the parts below `body` and stands the enemy up (ragdoll off,
    // blood hidden). Called once, after the factory handed the parts over.
    virtual void Init();
    // Each physics step. Nothing for a standing enemy.
    virtual void StepUpdate();
    // Each frame: the death effect, the ragdoll watch, the fear.
    virtual void Update();
    // After every frame update: an enemy getting up holds its stored pose
    // against the animator.
    virtual void LateUpdate();

    // "stand" here; the derived kinds name themselves ("move", "fly", "bonus").
    virtual const char* Kind() const { return "stand"; }

    // ---- operations ----------------------------------------------------------------------
    // A Normal or GetUp enemy goes limp (developer tools). Ignored otherwise.
    void StartRagDoll();
    // Goes limp for good: animation off, ragdoll on, blood pool shown at
    // scale 0 until the body comes to rest. Ignored when already dead.
    void Dead(EnemyDamageType type);
    // The death's sound and the speech balloon, whose animation event plays
    // the crying voice. The factory paces these (EnemyFactory::Update).
    void ExecDeadEffect(EnemyDamageType type);

    // ---- properties ----------------------------------------------------------------------
    eState state() const { return state_; }
    EnemyDamageType deadType() const { return deadType_; }
    bool isDead() const { return state_ == eState::Dead; }
    // Dead, the effect has started and its bloodNeedSec have passed.
    bool isEndDeadEffest() const;
    float CurrentHp() const { return CurrentHpGetter ? float(CurrentHpGetter()) : 0.0f; }
    float MaxHp() const { return MaxHpGetter ? float(MaxHpGetter()) : 0.0f; }
    // Each collider of partsColliders whose node has a rigid body, with it.
    const std::vector<ColliderBody>& Rigidbodies() const { return rigidbodies; }

    // ---- parts, set by the factory -----------------------------------------------------
    engine::Handle<engine::Node> body;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Node> blood;
    engine::Handle<engine::Rigidbody> bodyRigidBody;
    engine::Handle<engine::Node> Fukidashi;
    engine::Handle<engine::Node> Ex;
    std::function<int()> CurrentHpGetter;
    std::function<int()> MaxHpGetter;

    // ---- tuning and state ----------------------------------------------------------------
    static constexpr float RagdollToAnimationBlendTime = 0.0f;
    std::vector<engine::Handle<engine::Collider>> partsColliders;
    engine::Handle<engine::Renderer> bodyRenderer;
    engine::Handle<engine::Node> hipTransform;
    engine::Handle<engine::Rigidbody> hipRigidbody;
    float chestStopSec = 0.0f;
    float needChestStopSec = 0.3f;
    bool startedDeadEff = false;
    double bloodStartSec = 0.0;
    float bloodNeedSec = 3.0f;
    double ragdollStopStartSec = 0.0;
    float ragdollStopStartNeedSec = 0.5f;
    // Written each frame of play by the stage loop: the gun aims at this enemy.
    bool isFear = false;
    bool beforeIsFear = false;
    engine::Color defaultBodyColor;
    engine::Color poisonDeadColor{0.41f, 1.0f, 0.49f, 1.0f};
    std::vector<TransformComponent> bodyChildren;
    glm::vec3 storedHipsPosition{0.0f};
    glm::vec3 storedHipsPositionPrivAnim{0.0f};
    glm::vec3 storedHipsPositionPrivBlend{0.0f};

    // How close a poisoned body gets to poisonDeadColor.
    static constexpr float kPoisonTint = 0.9f;
    // Hip speed under which a dead body counts as lying still.
    static constexpr float kRestSpeed = 0.5f;
    // Hip speed under which a ragdoll counts as lying still (to get up).
    static constexpr float kRagdollStillSpeed = 0.1f;
    // How far below the hips the blood pool looks for a floor.
    static constexpr float kBloodFloorReach = 10.0f;

    // How far below the hips the exclamation mark's node goes (its sign is
    // drawn well above its origin), and how far in front.
    static constexpr float kExBelowHips = 0.7f;
    static constexpr float kExInFront = 3.0f;

  protected:
    // The ragdoll switch (see the top of this file).
    void SwitchRagdoll(bool on);
    // Mirrors the body to face +x (sign > 0) or -x (see the top of this file).
    void FaceAlongX(float sign);
    // The fear indicator, its animation and the warning.
    void UpdateFear();
    // Blood pool or poison tint, and the balloon following the hips.
    void UpdateDeadEffect();

  private:
    void StartDeadEffect();
    void GetUp();
    // From the body's y to the highest surface under the hips that is not
    // part of this enemy; `fallback` when there is none.
    float FloorDistance(float fallback) const;
    // +x or -x: the way the body should face once up, from how it lies.
    glm::vec3 RagdollDirection() const;

    eState state_ = eState::Normal;
    EnemyDamageType deadType_ = EnemyDamageType::Normal;
    std::vector<ColliderBody> rigidbodies;
    // This enemy's own copy of the template's body material, shared by every
    // part drawn in it, so a tint colours the whole body and no other enemy.
    std::shared_ptr<engine::Material> bodyMaterial_;
};

}  // namespace game
