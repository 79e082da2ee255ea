/*
 * Checks and prepares point lists for Box2D polygons: IsConvex tells whether an outline can stay
 * whole, Triangulate cuts up one that cannot, and MakeConvex turns either result into a shape or
 * refuses it.
 */
#include "engine/physics/ShapeBuilding.h"

#include "engine/core/Polygon.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

namespace engine::physics_detail {

bool MakeConvex(const std::vector<glm::vec2>& points, b2PolygonShape& out) {
    int n = int(points.size());
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    // Box2D welds points closer than half a linear slop; count what survives.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<glm::vec2> kept;
    for (const glm::vec2& p : points) {
        bool unique = true;
        for (const glm::vec2& q : kept)
            if (glm::dot(p - q, p - q) < weld * weld) unique = false;
        if (unique) kept.push_back(p);
    }
    if (kept.size() < 3) return false;
    // Needs a hull of real area: some point well off the line of the first two.
    float area2 = 0.0f;
    // The cross product is twice the triangle's area: (0,0), (1,0), (2,0) give 0 and are refused,
    // while (0,0), (1,0), (0,1) give 1.
    for (size_t i = 2; i < kept.size(); ++i) {
        glm::vec2 a = kept[1] - kept[0], b = kept[i] - kept[0];
        area2 = std::max(area2, std::abs(a.x * b.y - a.y * b.x));
    }
    if (area2 < 1e-9f) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < kept.size(); ++i) v[i].Set(kept[i].x, kept[i].y);
    // Set builds the hull itself, so the points may come in either winding.
    out.Set(v, int(kept.size()));
    return true;
}

bool IsConvex(const std::vector<glm::vec2>& p) {
    size_t n = p.size();
    if (n < 3) return false;
    float sign = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 a = p[(i + 1) % n] - p[i], b = p[(i + 2) % n] - p[(i + 1) % n];
        float cross = a.x * b.y - a.y * b.x;
        // Nearly straight corners have no reliable sign and are skipped. The first real turn sets
        // the sign the others must match; points all on one line therefore pass, and the area has
        // to be checked elsewhere.
        if (std::abs(cross) < 1e-9f) continue;
        if (sign == 0.0f)
            sign = cross;
        else if ((cross > 0) != (sign > 0))
            return false;
    }
    return true;
}

std::vector<std::vector<glm::vec2>> Triangulate(const std::vector<glm::vec2>& p) {
    std::vector<std::vector<glm::vec2>> out;
    std::vector<int> idx = TriangulatePolygon(p);
    // Each three indices form one triangle; no indices give an empty list.
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        out.push_back({p[size_t(idx[i])], p[size_t(idx[i + 1])], p[size_t(idx[i + 2])]});
    return out;
}

}  // namespace engine::physics_detail
