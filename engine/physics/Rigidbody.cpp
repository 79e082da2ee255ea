/*
 * Keeps the settings of one node's Box2D body and passes them, with velocities and forces, to that
 * body while it exists. Enabling and disabling the component ask the PhysicsWorld to add or remove
 * the body, so body_ and world_ may be null and are checked before use. Without a body, settings
 * are stored, velocities go to the pending fields, and forces and moves are dropped. Mass updates
 * and moves are queued with the world, while the other settings reach Box2D at once. Angles are
 * degrees here and radians in Box2D.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

b2Vec2 ToB2(const glm::vec2& v) {
    return {v.x, v.y};
}
glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace

// Velocity and spin are read through the getters, so a copy of a moving body takes its present
// motion rather than stale pending values. The fields left out keep their defaults: the copy has
// no body, world, joint or list slot.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      kinematic_(other.kinematic_),
      mass_(other.mass_),
      useAutoMass_(other.useAutoMass_),
      useGravity_(other.useGravity_),
      gravityScale_(other.gravityScale_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      constraints_(other.constraints_),
      collisionDetection_(other.collisionDetection_),
      pendingVelocity_(other.Velocity()),
      pendingAngularVelocity_(other.AngularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (world_ && body_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(*this)) w->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::ApplySettings() {
    if (!body_) return;
    // Gravity switched off is a scale of 0 in Box2D; gravityScale_ is kept, so switching it on
    // again brings the old scale back.
    body_->SetGravityScale(useGravity_ ? gravityScale_ : 0.0f);
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetBullet(collisionDetection_ == CollisionDetection::Continuous);
    ApplyConstraints();
}

void Rigidbody::ApplyConstraints() {
    if (!body_ || !world_) return;
    bool fixedRotation = (constraints_ & kFreezeRotation) != 0;
    if (body_->IsFixedRotation() != fixedRotation) {
        body_->SetFixedRotation(fixedRotation);  // zeroes the spin too
        // Box2D recomputes the mass from the fixtures' densities when this flag changes, so the
        // mass is due again.
        world_->MarkMassDirty(this);
    }
    b2World& w = world_->Box2D();
    // The old joint goes even if the same axes stay frozen; its successor is anchored at the
    // present centre of mass, so the body is held where it is now.
    if (freezeJoint_) {
        w.DestroyJoint(freezeJoint_);
        freezeJoint_ = nullptr;
    }
    // Frozen axes are joints to the world: the solver then treats them as
    // exact constraints, and contacts push the body only along free axes.
    uint32_t axes = constraints_ & kFreezePosition;
    if (axes == 0) return;
    b2Body* ground = world_->GroundBody();
    b2Vec2 at = body_->GetWorldCenter();
    if (axes == kFreezePosition) {
        // A revolute joint pins the centre of mass on both axes but still lets the body turn;
        // rotation is frozen separately by the flag above.
        b2RevoluteJointDef def;
        def.Initialize(ground, body_, at);
        freezeJoint_ = w.CreateJoint(&def);
    } else {
        b2WheelJointDef def;
        // A wheel joint keeps the point on a line along the free axis.
        b2Vec2 axis = (axes == kFreezePositionX) ? b2Vec2(0, 1) : b2Vec2(1, 0);
        def.Initialize(ground, body_, at, axis);
        // No spring along the free axis: with X frozen the axis is (0, 1), and the centre of mass
        // slides freely along y.
        def.stiffness = 0.0f;
        def.damping = 0.0f;
        freezeJoint_ = w.CreateJoint(&def);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (kinematic) {
        // Cleared even while there is no body, so a speed set before the change is not kept for
        // later.
        pendingVelocity_ = glm::vec2(0.0f);
        pendingAngularVelocity_ = 0.0f;
    }
    if (!body_) return;
    body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    if (kinematic) {
        // Box2D keeps the velocities when a body turns kinematic, so without this it would go on
        // drifting.
        body_->SetLinearVelocity(b2Vec2(0, 0));
        body_->SetAngularVelocity(0);
    }
    body_->SetAwake(true);
    if (world_) world_->MarkMassDirty(this);
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the mass above zero: SetMass(0) stores 0.000001.
    mass_ = std::max(mass, 1e-6f);
    if (world_) world_->MarkMassDirty(this);
}

void Rigidbody::SetUseAutoMass(bool on) {
    useAutoMass_ = on;
    // mass_ is already clamped, so this only marks the mass as due.
    SetMass(mass_);
}

glm::vec2 Rigidbody::Velocity() const {
    return body_ ? ToGlm(body_->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec2& v) {
    if (body_) {
        body_->SetLinearVelocity(ToB2(v));
        // A zero velocity leaves a sleeping body asleep.
        if (v.x != 0 || v.y != 0) body_->SetAwake(true);
    } else {
        pendingVelocity_ = v;
    }
}

float Rigidbody::AngularVelocity() const {
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    // Box2D would turn a fixed-rotation body that is given a spin.
    if (constraints_ & kFreezeRotation) degreesPerSecond = 0.0f;
    if (body_) {
        body_->SetAngularVelocity(glm::radians(degreesPerSecond));
        if (degreesPerSecond != 0) body_->SetAwake(true);
    } else {
        pendingAngularVelocity_ = degreesPerSecond;
    }
}

// Without a body the pending spin is ignored and the answer is the same for every point.
glm::vec2 Rigidbody::GetPointVelocity(const glm::vec2& worldPoint) const {
    return body_ ? ToGlm(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)))
                 : pendingVelocity_;
}

glm::vec2 Rigidbody::Position() const {
    if (body_) return ToGlm(body_->GetPosition());
    return glm::vec2(GetNode()->Position());
}

float Rigidbody::Rotation() const {
    if (body_) return glm::degrees(body_->GetAngle());
    return GetNode()->EulerAngles().z;
}

glm::vec2 Rigidbody::WorldCenterOfMass() const {
    return body_ ? ToGlm(body_->GetWorldCenter()) : Position();
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    if (body_) body_->SetGravityScale(useGravity_ ? gravityScale_ : 0.0f);
}

void Rigidbody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(useGravity_ ? gravityScale_ : 0.0f);
}

void Rigidbody::SetDrag(float drag) {
    // Box2D divides the velocity by 1 + step * damping, so a negative drag would speed the body
    // up.
    drag_ = std::max(0.0f, drag);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody::SetConstraints(uint32_t constraints) {
    // Bits outside the three freeze flags are dropped; without a body the value is only stored.
    constraints_ = constraints & kFreezeAll;
    ApplyConstraints();
}

void Rigidbody::SetCollisionDetection(CollisionDetection mode) {
    // Must run before collisionDetection_ is overwritten: only a real change on a live body moves
    // the count, so setting Continuous twice adds 1, not 2.
    if (body_ && world_ && mode != collisionDetection_)
        world_->continuousBodies_ += mode == CollisionDetection::Continuous ? 1 : -1;
    collisionDetection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetection::Continuous);
}

void Rigidbody::MovePosition(const glm::vec2& position) {
    if (!body_ || !world_) return;
    // Nothing moves yet. A second call before the step replaces this target, and position and
    // rotation have separate flags so that either can be asked for alone.
    moveTarget_ = position;
    hasMoveTarget_ = true;
    world_->AddMover(this);
}

void Rigidbody::MoveRotation(float degrees) {
    if (!body_ || !world_) return;
    moveRotation_ = degrees;
    hasMoveRotation_ = true;
    world_->AddMover(this);
}

void Rigidbody::AddForce(const glm::vec2& force, ForceMode mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Acceleration and VelocityChange multiply by the mass, which Box2D divides out again: a
    // change of 3 m/s on a 2 kg body becomes an impulse of 6 newton-seconds.
    float m = body_->GetMass();
    switch (mode) {
        case ForceMode::Force:
            body_->ApplyForceToCenter(ToB2(force), true);
            break;
        case ForceMode::Impulse:
            body_->ApplyLinearImpulseToCenter(ToB2(force), true);
            break;
        case ForceMode::Acceleration:
            body_->ApplyForceToCenter(ToB2(force * m), true);
            break;
        case ForceMode::VelocityChange:
            body_->ApplyLinearImpulseToCenter(ToB2(force * m), true);
            break;
    }
}

// Uses the same mass scaling as AddForce, but a force whose line misses the centre of mass also
// turns the body.
void Rigidbody::AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint,
                                   ForceMode mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    float m = body_->GetMass();
    switch (mode) {
        case ForceMode::Force:
            body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
            break;
        case ForceMode::Impulse:
            body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
            break;
        case ForceMode::Acceleration:
            body_->ApplyForce(ToB2(force * m), ToB2(worldPoint), true);
            break;
        case ForceMode::VelocityChange:
            body_->ApplyLinearImpulse(ToB2(force * m), ToB2(worldPoint), true);
            break;
    }
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Acceleration and VelocityChange take degrees, converted to radians before scaling by the
    // inertia: 180 becomes about 3.14 times the inertia. Force and Impulse pass the torque on
    // unchanged.
    float inertia = body_->GetInertia();
    switch (mode) {
        case ForceMode::Force:
            body_->ApplyTorque(torque, true);
            break;
        case ForceMode::Impulse:
            body_->ApplyAngularImpulse(torque, true);
            break;
        case ForceMode::Acceleration:
            body_->ApplyTorque(glm::radians(torque) * inertia, true);
            break;
        case ForceMode::VelocityChange:
            body_->ApplyAngularImpulse(glm::radians(torque) * inertia, true);
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec2& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    glm::vec2 com = WorldCenterOfMass();
    float distance = glm::length(com - centre);
    if (radius > 0.0f && distance >= radius) return;
    // The falloff uses the distance to the real centre; upwardsModifier bends only the direction.
    // With force 100, radius 10 and distance 4 the scale is 0.6 and the push is 60.
    float scale = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    glm::vec2 from = centre - glm::vec2(0.0f, upwardsModifier);
    glm::vec2 dir = com - from;
    float len = glm::length(dir);
    // Guards the division when the lowered centre and the centre of mass coincide.
    dir = len > 1e-6f ? dir / len : glm::vec2(0.0f, 1.0f);
    AddForce(dir * (force * scale), mode);
}

bool Rigidbody::IsSleeping() const {
    return body_ && !body_->IsAwake();
}
void Rigidbody::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody::Sleep() {
    // Box2D also zeroes the velocities and pending forces of a body put to sleep this way.
    if (body_) body_->SetAwake(false);
}

}  // namespace engine
