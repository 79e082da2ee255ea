/*
 * Turns contact with fire into a blast that can run on through neighbouring bombs. Both kinds of
 * contact go through TouchedBy to ExecExplosion, which disarms the bomb and calls Explode; Explode
 * calls ExecExplosion on the bombs it reaches, so the chain is recursive.
 */
#include "game/stage/map/Bomb.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/frame/GlobalObject.h"
#include "game/sound/SoundManager.h"

namespace game {

void Bomb::OnEnable() {
    if (!thisCollider) thisCollider = GetComponent<engine::Collider>();
    if (!thisRigidbody) thisRigidbody = GetComponent<engine::Rigidbody>();
}

void Bomb::OnCollisionEnter(const engine::Collision& collision) {
    TouchedBy(collision.GetNode());
}

void Bomb::OnTriggerEnter(const engine::Trigger& trigger) {
    TouchedBy(trigger.GetNode());
}

void Bomb::TouchedBy(const engine::Node* other) {
    if (!other || other->Name().find("fire") == std::string::npos) return;
    ExecExplosion();
}

void Bomb::ExecExplosion() {
    if (exploded_) return;
    // The collider is switched off before Explode searches the area around the bomb.
    SetEnableModelAndHit(false);
    Explode();
}

// Leaves exploded_ as it is, so showing a bomb again after its blast does not let it go off a
// second time.
void Bomb::SetEnableModelAndHit(bool isEnable) {
    SetEnableHit(isEnable);
    SetEnableModel(isEnable);
}

void Bomb::SetEnableHit(bool isEnable) {
    if (thisCollider) thisCollider->SetEnabled(isEnable);
    if (thisRigidbody) thisRigidbody->SetIsKinematic(!isEnable);
}

void Bomb::SetEnableModel(bool isEnable) {
    if (model) model->SetActive(isEnable);
}

void Bomb::Explode() {
    // Set before the neighbours are set off: two bombs within each other's radius would otherwise
    // call each other without end.
    exploded_ = true;
    const glm::vec3 centre = GetNode()->Position();
    if (auto* world = engine::PhysicsWorld::Of(*this)) {
        // The list is taken before any bomb it holds goes off: bombs set off
        // further down the chain are skipped when the loop reaches them.
        const auto hits =
            world->OverlapCircle(glm::vec2(centre), radius, targetLayer, kMaxBlastTargets);
        // Handles are kept because a blast further down the chain may remove a collider before the
        // loop reaches it.
        std::vector<engine::Handle<engine::Collider>> targets(hits.begin(), hits.end());
        for (auto& target : targets) {
            engine::Collider* collider = target.Get();
            if (!collider) continue;
            engine::Node* node = collider->GetNode();
            if (node == GetNode()) continue;
            // A bomb in reach is set off instead of pushed, so it gets no force from this blast.
            Bomb* other = node->CompareTag("Bomb") ? node->GetComponent<Bomb>() : nullptr;
            if (other) {
                other->ExecExplosion();
            } else if (auto* body = node->GetComponent<engine::Rigidbody>()) {
                body->AddExplosionForce(power, glm::vec2(centre), radius);
            }
        }
    }

    if (explosionEffResource) {
        engine::Node* eff = engine::Instantiate(*explosionEffResource, centre,
                                                glm::quat(1, 0, 0, 0), nullptr, GetScene());
        if (eff) {
            eff->SetLocalScale(glm::vec3(effScale));
            eff->SetActive(true);
        }
    }

    const double now = engine::Time::GameTime();
    // Game time stands still within a step, so the innermost bomb of a chain plays the sound and
    // the outer ones then find the two times equal.
    if (prev_playse_time < now) {
        if (auto* sound = SystemCore<SoundManager>()) sound->PlaySE("se_explose");
        prev_playse_time = now;
    }
}

}  // namespace game
