#include "engine/physics/ShapeBuilding.h"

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
    for (size_t i = 2; i < kept.size(); ++i) {
        glm::vec2 a = kept[1] - kept[0], b = kept[i] - kept[0];
        area2 = std::max(area2, std::abs(a.x * b.y - a.y * b.x));
    }
    if (area2 < 1e-9f) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < kept.size(); ++i) v[i].Set(kept[i].x, kept[i].y);
    out.Set(v, int(kept.size()));
    return true;
}

float SignedArea(const std::vector<glm::vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const glm::vec2& u = p[i];
        const glm::vec2& w = p[(i + 1) % n];
        a += u.x * w.y - w.x * u.y;
    }
    return 0.5f * a;
}

bool IsConvex(const std::vector<glm::vec2>& p) {
    size_t n = p.size();
    if (n < 3) return false;
    float sign = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 a = p[(i + 1) % n] - p[i], b = p[(i + 2) % n] - p[(i + 1) % n];
        float cross = a.x * b.y - a.y * b.x;
        if (std::abs(cross) < 1e-9f) continue;
        if (sign == 0.0f)
            sign = cross;
        else if ((cross > 0) != (sign > 0))
            return false;
    }
    return true;
}

namespace {

float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<std::vector<glm::vec2>> Triangulate(std::vector<glm::vec2> p) {
    std::vector<std::vector<glm::vec2>> out;
    if (p.size() < 3) return out;
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    std::vector<size_t> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    size_t guard = idx.size() * idx.size() + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i],
                   ic = idx[(i + 1) % idx.size()];
            const glm::vec2 &a = p[ia], &b = p[ib], &c = p[ic];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t j : idx)
                if (j != ia && j != ib && j != ic && InTriangle(p[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what we have
    }
    if (idx.size() == 3) out.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
    return out;
}

}  // namespace engine::physics_detail
