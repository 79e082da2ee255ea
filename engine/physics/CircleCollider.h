#pragma once
// CircleCollider: a circle of Radius() centred on Offset() in node space. A
// scaled node scales the radius by the larger of its x and y scale.
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
  public:
    CircleCollider() = default;
    CircleCollider(const CircleCollider&) = default;
    float Radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildShapes() override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
