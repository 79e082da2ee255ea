/*
 * Holds a joint's settings and registers it with the PhysicsWorld, which builds the Box2D joint.
 * Setters that shape the joint drop the old one through Rebuild, and the world makes another from
 * the poses at its next sync. With no world yet, they only store the value.
 */
#include "engine/physics/Joint.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      hadConnectedBody_(other.hadConnectedBody_),
      anchor_(other.anchor_),
      breakForce_(other.breakForce_),
      breakTorque_(other.breakTorque_),
      enableCollision_(other.enableCollision_) {}

Joint::~Joint() {
    if (world_) world_->RemoveJoint(this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(*this)) w->AddJoint(this);
}

void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(this);
}

Rigidbody* Joint::ConnectedBody() const {
    return connectedBody_.Get();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // The handle reads null both when no body was set and when the body was destroyed; this flag
    // keeps the second case from being tied to the ground.
    hadConnectedBody_ = body != nullptr;
    Rebuild();
}

void Joint::SetAnchor(const glm::vec2& anchor) {
    anchor_ = anchor;
    Rebuild();
}

void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    Rebuild();
}

void Joint::Rebuild() {
    if (!world_) return;
    if (joint_) {
        world_->Box2D().DestroyJoint(joint_);
        joint_ = nullptr;
    }
    world_->MarkJointsDirty();
}

glm::vec2 Joint::ReactionForce() const {
    if (!joint_ || !world_) return glm::vec2(0.0f);
    // The inverse step time turns the step's impulse into a force: 2 over 0.02 s gives 100.
    b2Vec2 f = joint_->GetReactionForce(1.0f / world_->lastDt_);
    return {f.x, f.y};
}

float Joint::ReactionTorque() const {
    if (!joint_ || !world_) return 0.0f;
    return joint_->GetReactionTorque(1.0f / world_->lastDt_);
}

}  // namespace engine
