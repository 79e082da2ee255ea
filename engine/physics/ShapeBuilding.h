#pragma once
// Engine-internal: turning point lists into valid Box2D polygons.
#include <vector>

#include <glm/glm.hpp>

class b2PolygonShape;

namespace engine::physics_detail {

// True and `out` set when the points form a polygon Box2D accepts (3 to 8
// points, not degenerate, hull of positive area). Box2D itself would quietly
// put a unit box in place of a degenerate polygon.
bool MakeConvex(const std::vector<glm::vec2>& points, b2PolygonShape& out);

bool IsConvex(const std::vector<glm::vec2>& points);
// Cuts a simple polygon into triangles (ear clipping), any winding.
std::vector<std::vector<glm::vec2>> Triangulate(const std::vector<glm::vec2>& points);

}  // namespace engine::physics_detail
