#pragma once
// Plane polygons as point loops: the geometry that physics (concave
// colliders) and rendering (concave shapes) both need.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Positive when the loop runs counter-clockwise.
float SignedArea(const std::vector<glm::vec2>& loop);

// Ear clipping of a simple polygon of either winding: indices into `polygon`,
// three per triangle, each triangle counter-clockwise. Empty for fewer than
// three points or no area. A polygon that is not simple is clipped as far as
// it goes and the rest drawn as a fan.
std::vector<int> TriangulatePolygon(const std::vector<glm::vec2>& polygon);

}  // namespace engine
