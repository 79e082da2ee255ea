/*
 * Wraps a Box2D revolute joint with limits and a motor given in degrees. Setters store their
 * values and call Rebuild, since it is Create that hands them to Box2D in radians. Create also
 * remembers whether the node is mirrored, so JointAngle reports in the same sense as the limits.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>

#include <box2d/box2d.h>

namespace engine {

// Accepts the bounds in either order: (30, -30) is stored as -30 to 30.
void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    lower_ = std::min(lowerDegrees, upperDegrees);
    upper_ = std::max(lowerDegrees, upperDegrees);
    useLimits_ = true;
    Rebuild();
}

// Turned on before any SetLimits, both bounds are 0, which holds the hinge at its rest angle.
void HingeJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    Rebuild();
}

void HingeJoint::SetMotor(float speedDegreesPerSecond, float maxTorque) {
    motorSpeed_ = speedDegreesPerSecond;
    maxMotorTorque_ = maxTorque;
    useMotor_ = true;
    Rebuild();
}

void HingeJoint::SetUseMotor(bool on) {
    useMotor_ = on;
    Rebuild();
}

// Reads 0 while no Box2D joint exists.
float HingeJoint::JointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(GetB2Joint());
    if (!j) return 0.0f;
    float a = glm::degrees(j->GetJointAngle());
    return mirrored_ ? -a : a;
}

b2Joint* HingeJoint::Create(b2World& world, b2Body* a, b2Body* b, const glm::vec2& worldAnchor,
                            bool mirrored) {
    mirrored_ = mirrored;
    b2RevoluteJointDef def;
    def.Initialize(a, b, b2Vec2(worldAnchor.x, worldAnchor.y));
    def.collideConnected = EnableCollision();
    def.enableLimit = useLimits_;
    // Seen in a mirror, a turn one way is a turn the other way.
    float lo = mirrored ? -upper_ : lower_;
    // Negating also swaps the bounds, which keeps lower below upper: -10 to 45 becomes -45 to 10.
    float hi = mirrored ? -lower_ : upper_;
    def.lowerAngle = glm::radians(lo);
    def.upperAngle = glm::radians(hi);
    def.enableMotor = useMotor_;
    def.motorSpeed = glm::radians(mirrored ? -motorSpeed_ : motorSpeed_);
    def.maxMotorTorque = maxMotorTorque_;
    return world.CreateJoint(&def);
}

}  // namespace engine
