#include "game/stage/map/Conveyor.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"

namespace game {

void Conveyor::SetSpeed(float value) {
    const float before = speed;
    speed = value;
    OnChangeSpeed(before, value);
}

void Conveyor::Carry(const engine::Collision& collision) const {
    engine::Rigidbody* body = collision.rigidbody.Get();
    if (!body || collision.ContactCount() == 0) return;
    // Snap the normal to its dominant axis (ties go to x): only a body lying
    // squarely on the top face, whose normal points down into the belt, rides.
    const glm::vec2 n = collision.GetContact(0).normal;
    const bool onTop = std::abs(n.x) < std::abs(n.y) && n.y < 0.0f;
    if (!onTop) return;
    const float s = enableMoveOther ? speed : speed * kStillFactor;
    glm::vec2 v = body->Velocity();
    if ((s >= 0.0f && s > v.x) || (s < 0.0f && s < v.x)) {
        v.x = s;
        body->SetVelocity(v);
    }
}

}  // namespace game
