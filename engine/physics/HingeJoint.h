#pragma once
// HingeJoint: the two bodies turn freely about the anchor, optionally within
// angle limits and driven by a motor. Angles are in degrees, measured as this
// body's turn relative to the connected body from the rest pose (a mirrored
// node's limits are mirrored with it).
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
  public:
    HingeJoint() = default;
    HingeJoint(const HingeJoint&) = default;

    bool UseLimits() const { return useLimits_; }
    float LowerAngle() const { return lower_; }
    float UpperAngle() const { return upper_; }
    // Turns limits on. lower <= upper.
    void SetLimits(float lowerDegrees, float upperDegrees);
    void SetUseLimits(bool on);

    bool UseMotor() const { return useMotor_; }
    void SetMotor(float speedDegreesPerSecond, float maxTorque);
    void SetUseMotor(bool on);

    // This body's angle relative to the rest pose, in degrees.
    float JointAngle() const;

  protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, const glm::vec2& worldAnchor,
                    bool mirrored) override;

  private:
    bool useLimits_ = false;
    float lower_ = 0.0f;
    float upper_ = 0.0f;
    bool useMotor_ = false;
    float motorSpeed_ = 0.0f;
    float maxMotorTorque_ = 0.0f;
    bool mirrored_ = false;
};

}  // namespace engine
