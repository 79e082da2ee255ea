#pragma once
// EnemyHitReceiver: decides from an enemy's contacts when it is killed and by
// what, and reports that through OnDamage. It sits on the enemy's root; the
// root collider's contacts come to it directly, the ragdoll parts' through
// the EnemyHitReceiverChild it puts on each of them.
//
// Hazards say what they are by their node names (ClassifyHit): one that
// carries an "EnemyDamage" name kills on contact with the type it names,
// water drops ("Bullet") never hurt, and anything else kills only by a heavy
// enough impact (IsCrush), which takes a collision with a body. Parts of the
// same enemy touching each other are ignored. Only a contact's first step
// counts (Enter).
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/enemy/EnemyDamageType.h"

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
struct Trigger;
}  // namespace engine

namespace game {

class EnemyAI;
class EnemyHitReceiverChild;

class EnemyHitReceiver : public engine::Component {
  public:
    struct ChildInfo {
        engine::Handle<EnemyHitReceiverChild> ReceiverChild;
        engine::Handle<engine::Collider> ColliderChild;
    };

    // What the name of the other node of a contact means.
    enum class HitKind { Kill, Ignore, CrushTest };
    struct HitVerdict {
        HitKind kind = HitKind::CrushTest;
        EnemyDamageType type = EnemyDamageType::Normal;
    };
    // The hazard-name table, tested in order; names are case-sensitive:
    //   contains "EnemyDamage_Normal"        kill, Normal
    //   begins with "EnemyDamage_Poison"     kill, Poison
    //   begins with "EnemyDamage_Explosion"  kill, Explosion
    //   begins with "EnemyDamage_Piercing"   kill, Piercing
    //   contains "EnemyDamage"               kill, Normal
    //   contains "Bullet"                    nothing (a water drop)
    //   anything else                        crush test
    static HitVerdict ClassifyHit(std::string_view otherName);

    // Power above which an impact crushes: a 30 kg box on a 15 kg enemy at
    // 3 m/s (2 x 45 = 90) does, at 0.5 m/s (1 x 45) it doesn't.
    static constexpr float kCrushPower = 80.0f;
    // Share of a unit vector along one axis that counts as "along" it.
    static constexpr float kAxisShare = 0.8f;
    // The crush test. `normal` is the first contact point's normal, masses
    // are this enemy's root body and the other body. Sliding along a floor
    // or ceiling (normal mostly vertical, motion mostly horizontal) or along
    // a wall (the other way round) never crushes; otherwise power =
    // clamp(|relative velocity|, 1, 2) x (sum of the masses) must pass
    // kCrushPower.
    static bool IsCrush(glm::vec2 normal, glm::vec2 relativeVelocity, float thisMass,
                        float otherMass);

    EnemyHitReceiver() = default;
    // A copy is unbound and collects its own parts when enabled.
    EnemyHitReceiver(const EnemyHitReceiver& other) : Component(other) {}

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(const engine::Trigger& trigger) override;

    // Set by the factory: kill the enemy with this type. Given the collision
    // or the trigger collider that did it (the other is null).
    std::function<void(EnemyHitReceiver*, const engine::Collision*, engine::Collider*,
                       EnemyDamageType)>
        OnDamage;
    // The enemy's behaviour; unbound, every contact is ignored.
    std::weak_ptr<EnemyAI> ai;
    // The root's body, taken when first enabled.
    engine::Handle<engine::Rigidbody> thisRigidbody;
    // One entry per collider below the root.
    std::vector<ChildInfo> children;

  private:
    void CollectChildren();
    bool IsChild(const EnemyHitReceiverChild* child) const;
    bool IsChildCollider(const engine::Collider* collider) const;
    void OnChildCollision(EnemyHitReceiverChild* child, const engine::Collision& collision);
    void OnChildTrigger(EnemyHitReceiverChild* child, engine::Collider* collider);
    void HandleContact(std::string_view otherName, const engine::Collision* collision,
                       engine::Collider* trigger);

    bool collected_ = false;
};

}  // namespace game
