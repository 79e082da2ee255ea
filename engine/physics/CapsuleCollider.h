#pragma once
// CapsuleCollider: a rounded rod of Radius() and total Height() (caps
// included) along a node axis, centred on Offset(). Box2D has no capsule, so
// it is built from two circles and a box (one fixture when the height leaves
// no straight part). A capsule along z is seen end-on from the plane: a circle.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    Axis Direction() const { return direction_; }
    void SetDirection(Axis axis);

  protected:
    void BuildShapes() override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace engine
