/*
 * Turns a list of points into Box2D fixtures: setting the points marks the shape dirty, and
 * building moves them into body space and adds one convex polygon or a set of triangles.
 */
#include "engine/physics/PolygonCollider.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Polygon.h"
#include "engine/physics/ShapeBuilding.h"

namespace engine {

void PolygonCollider::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

void PolygonCollider::BuildShapes() {
    std::vector<glm::vec2> body;
    body.reserve(points_.size());
    for (const glm::vec2& p : points_) body.push_back(ToBody(p + Offset()));
    if (body.size() < 3 || std::abs(SignedArea(body)) < 1e-6f) {
        Log::Warning("PolygonCollider on '" + GetNode()->Name() +
                     "' has no area; it collides with nothing");
        return;
    }
    b2PolygonShape shape;
    // Convexity is tested first because Box2D builds a hull, which would fill in the dents of a
    // concave outline.
    if (body.size() <= b2_maxPolygonVertices && physics_detail::IsConvex(body) &&
        physics_detail::MakeConvex(body, shape)) {
        AddShape(shape);
        return;
    }
    for (auto& tri : physics_detail::Triangulate(body))
        if (physics_detail::MakeConvex(tri, shape)) AddShape(shape);
}

}  // namespace engine
