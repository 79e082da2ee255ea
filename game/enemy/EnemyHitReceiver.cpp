/*
 * Decides from a contact whether an enemy dies. Contacts arrive from the root's own physics events
 * or, through callbacks set in CollectChildren, from the ragdoll parts, and meet in HandleContact.
 * There the other node's name is classified first; only a name that settles nothing leads to the
 * crush test on direction, speed and mass. A deadly result goes out through OnDamage, and this
 * class changes no hit points itself.
 */
#include "game/enemy/EnemyHitReceiver.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/EnemyHitReceiverChild.h"

namespace game {

using engine::Collider;
using engine::Collision;

// The order of the tests is the rule. EnemyDamage_Bullet kills, because EnemyDamage is looked for
// before Bullet. The poison, explosion and piercing names count only at the start:
// My_EnemyDamage_Poison falls through to the general test and gives Normal.
EnemyHitReceiver::HitVerdict EnemyHitReceiver::ClassifyHit(std::string_view name) {
    auto contains = [&](std::string_view s) { return name.find(s) != std::string_view::npos; };
    auto begins = [&](std::string_view s) { return name.substr(0, s.size()) == s; };
    if (contains("EnemyDamage_Normal")) return {HitKind::Kill, EnemyDamageType::Normal};
    if (begins("EnemyDamage_Poison")) return {HitKind::Kill, EnemyDamageType::Poison};
    if (begins("EnemyDamage_Explosion")) return {HitKind::Kill, EnemyDamageType::Explosion};
    if (begins("EnemyDamage_Piercing")) return {HitKind::Kill, EnemyDamageType::Piercing};
    if (contains("EnemyDamage")) return {HitKind::Kill, EnemyDamageType::Normal};
    if (contains("Bullet")) return {HitKind::Ignore, EnemyDamageType::Normal};
    return {HitKind::CrushTest, EnemyDamageType::Normal};
}

bool EnemyHitReceiver::IsCrush(glm::vec2 n, glm::vec2 relativeVelocity, float thisMass,
                               float otherMass) {
    const float speed = glm::length(relativeVelocity);
    // A zero velocity has no direction; dividing by its length would give NaN.
    const glm::vec2 u = speed > 0.0f ? relativeVelocity / speed : glm::vec2(0.0f);
    // These two tests reject sliding: motion mostly along one axis while the contact normal lies
    // mostly along the other, as when a crate scrapes sideways over the enemy's top.
    if (std::abs(n.y) > kAxisShare && std::abs(u.x) > kAxisShare) return false;
    if (std::abs(n.x) > kAxisShare && std::abs(u.y) > kAxisShare) return false;
    // Speed only scales the joint mass between one and two times. Masses 3 and 4 give 7 at speed
    // 0.2 and 14 at speed 5, so a slow but heavy body can still crush.
    const float power = std::clamp(speed, 1.0f, 2.0f) * (thisMass + otherMass);
    return power > kCrushPower;
}

void EnemyHitReceiver::OnEnable() {
    // Enabling again must not collect again, or children would list each part twice.
    if (collected_) return;
    collected_ = true;
    thisRigidbody = GetComponent<engine::Rigidbody>();
    CollectChildren();
}

void EnemyHitReceiver::CollectChildren() {
    engine::Node* root = GetNode();
    engine::Handle<EnemyHitReceiver> self(this);
    for (Collider* c : root->GetComponentsInChildren<Collider>()) {
        engine::Node* node = c->GetNode();
        // The root's colliders are left out because the root reports through this component's own
        // OnCollisionEnter and OnTriggerEnter.
        if (node == root) continue;
        auto* child = node->GetComponent<EnemyHitReceiverChild>();
        // A node with several colliders gets one child component but one entry in children per
        // collider, so IsChildCollider knows them all.
        if (!child) child = node->AddComponent<EnemyHitReceiverChild>();
        children.push_back({child, c});
        // Through a handle: a part may outlive its receiver for a frame.
        child->CollisionEnter = [self](EnemyHitReceiverChild* from, const Collision& collision) {
            if (self) self->OnChildCollision(from, collision);
        };
        child->TriggerEnter = [self](EnemyHitReceiverChild* from, Collider* collider) {
            if (self) self->OnChildTrigger(from, collider);
        };
    }
}

bool EnemyHitReceiver::IsChild(const EnemyHitReceiverChild* child) const {
    return std::any_of(children.begin(), children.end(),
                       [&](const ChildInfo& i) { return i.ReceiverChild.Get() == child; });
}

bool EnemyHitReceiver::IsChildCollider(const Collider* collider) const {
    return collider && std::any_of(children.begin(), children.end(), [&](const ChildInfo& i) {
               return i.ColliderChild.Get() == collider;
           });
}

void EnemyHitReceiver::OnCollisionEnter(const Collision& collision) {
    if (engine::Node* other = collision.GetNode())
        HandleContact(other->Name(), &collision, nullptr);
}

void EnemyHitReceiver::OnTriggerEnter(const engine::Trigger& trigger) {
    if (engine::Node* other = trigger.GetNode())
        HandleContact(other->Name(), nullptr, trigger.collider.Get());
}

void EnemyHitReceiver::OnChildCollision(EnemyHitReceiverChild* child, const Collision& collision) {
    // Ragdoll parts knock against each other; a contact with another listed part is dropped so
    // that an enemy can't crush itself.
    if (!IsChild(child) || IsChildCollider(collision.collider.Get())) return;
    if (engine::Node* other = collision.GetNode())
        HandleContact(other->Name(), &collision, nullptr);
}

void EnemyHitReceiver::OnChildTrigger(EnemyHitReceiverChild* child, Collider* collider) {
    if (!IsChild(child) || !collider) return;
    HandleContact(collider->GetNode()->Name(), nullptr, collider);
}

void EnemyHitReceiver::HandleContact(std::string_view otherName, const Collision* collision,
                                     Collider* trigger) {
    // Further contacts after death, or once the behaviour has been freed, end here.
    if (!IsAlive() || !thisRigidbody || ai.expired()) return;
    const HitVerdict verdict = ClassifyHit(otherName);
    if (verdict.kind == HitKind::Kill) {
        if (OnDamage) OnDamage(this, collision, trigger, verdict.type);
        return;
    }
    // Triggers carry no collision and scenery without a rigidbody has no mass to weigh, so neither
    // can crush. The contact count must be checked before GetContact(0) is read.
    if (verdict.kind == HitKind::Ignore || !collision || !collision->rigidbody ||
        collision->ContactCount() == 0)
        return;
    if (IsCrush(collision->GetContact(0).normal, collision->relativeVelocity, thisRigidbody->Mass(),
                collision->rigidbody->Mass()))
        if (OnDamage) OnDamage(this, collision, nullptr, EnemyDamageType::Normal);
}

}  // namespace game
