#pragma once
// PolygonCollider: a simple polygon of points in node space (plus Offset()),
// in either winding. Convex polygons of up to 8 points are one fixture; other
// polygons are cut into triangles (ear clipping). Degenerate input (fewer
// than 3 points, zero area) builds nothing and logs a warning.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class PolygonCollider : public Collider {
  public:
    PolygonCollider() = default;
    PolygonCollider(const PolygonCollider&) = default;
    const std::vector<glm::vec2>& Points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);

  protected:
    void BuildShapes() override;

  private:
    std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}};
};

}  // namespace engine
