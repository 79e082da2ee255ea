/*
 * Handles a drop's life from its random look scale to its removal below the world, passing
 * contacts on to the handlers set on it.
 */
#include "game/gun/Bullet.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "game/lib/MathUtil.h"

namespace game {

bool Bullet::IsBulletName(const std::string& name) {
    return name.starts_with(kNamePrefix);
}

void Bullet::Awake() {
    // Returns before the draw, so a drop without a body takes no number from the global generator.
    if (!body) return;
    float r = engine::Random::Global().Value();
    float s = MathUtil::Map(r, 0.0f, 1.0f, ScaleMin, ScaleMax);
    body->SetLocalScale(glm::vec3(s));
}

void Bullet::Update() {
    if (GetNode()->Position().y <= kFallOutY) engine::Destroy(GetNode());
}

void Bullet::OnCollisionEnter(const engine::Collision& collision) {
    engine::Node* other = collision.GetNode();
    // A contact without a node can't be identified as a drop, so it is still reported.
    if (other && IsBulletName(other->Name())) return;
    if (onHit) onHit(this, GetNode()->Position(), collision);
}

void Bullet::OnTriggerEnter(const engine::Trigger& trigger) {
    engine::Node* other = trigger.GetNode();
    if (other && IsBulletName(other->Name())) return;
    if (onTrigger) onTrigger(this, GetNode()->Position(), trigger);
}

}  // namespace game
