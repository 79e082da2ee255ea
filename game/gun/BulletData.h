#pragma once
// BulletData: what the gun remembers of one drop it emitted. Every handle
// reads null once the drop is gone, so a walk over the list just skips the
// dead records instead of removing them while a stage runs.
//
// Our physics is one 2D world, so a drop has one Rigidbody; its shape is a
// CircleCollider (the usual drop) or, for a drop template that has no circle,
// a CapsuleCollider.
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class Bullet;

struct BulletData {
    engine::Handle<engine::Node> BodyObject;
    // The same node; kept apart so code that moves drops reads as it does
    // in the rest of the game.
    engine::Handle<engine::Node> BodyTransform;
    engine::Handle<game::Bullet> Bullet;
    float Radius = 0.0f;
    engine::Handle<engine::Rigidbody> Rigidbody;
    engine::Handle<engine::CircleCollider> Collider2D;
    // Set only when the drop has no circle collider.
    engine::Handle<engine::CapsuleCollider> Collider;

    bool IsAlive() const { return BodyObject.Get() != nullptr; }
};

}  // namespace game
