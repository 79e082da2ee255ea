#pragma once
// BoxCollider: a rectangle of Size() centred on Offset() in node space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    const glm::vec2& Size() const { return size_; }
    void SetSize(const glm::vec2& size);

  protected:
    void BuildShapes() override;

  private:
    glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
