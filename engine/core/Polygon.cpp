/*
 * Measures point loops and cuts polygons into triangles by clipping ears. Neither function keeps
 * state between calls. The triangulation settles the winding from its own area sum, then uses the
 * sign of one cross product to test both convexity and containment.
 */
#include "engine/core/Polygon.h"

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when they are collinear.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

float SignedArea(const std::vector<glm::vec2>& loop) {
    float a = 0.0f;
    for (size_t i = 0, n = loop.size(); i < n; ++i) {
        const glm::vec2& p = loop[i];
        const glm::vec2& q = loop[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return 0.5f * a;
}

std::vector<int> TriangulatePolygon(const std::vector<glm::vec2>& poly) {
    std::vector<int> tris;
    const int n = int(poly.size());
    if (n < 3) return tris;
    float area = 0;
    for (int i = 0; i < n; ++i) area += Cross(glm::vec2(0), poly[i], poly[(i + 1) % n]);
    if (std::abs(area) < 1e-12f) return tris;
    // Work counter-clockwise; the triangles index the caller's order either way.
    std::vector<int> v(n);
    // A clockwise loop is walked backwards, four points as 3, 2, 1, 0, so a positive cross product
    // means convex for either winding.
    for (int i = 0; i < n; ++i) v[i] = area > 0 ? i : n - 1 - i;
    int guard = 0;
    while (v.size() > 3 && guard++ < n * n) {
        const int m = int(v.size());
        bool clipped = false;
        for (int i = 0; i < m && !clipped; ++i) {
            int a = v[(i + m - 1) % m], b = v[i], c = v[(i + 1) % m];
            if (Cross(poly[a], poly[b], poly[c]) <= 0) continue;  // reflex or flat
            bool inside = false;
            for (int k = 0; k < m && !inside; ++k) {
                int p = v[k];
                if (p == a || p == b || p == c) continue;
                // Zero counts as inside, so a vertex that merely touches the candidate's edge
                // blocks the ear too.
                inside = Cross(poly[a], poly[b], poly[p]) >= 0 &&
                         Cross(poly[b], poly[c], poly[p]) >= 0 &&
                         Cross(poly[c], poly[a], poly[p]) >= 0;
            }
            if (inside) continue;
            tris.insert(tris.end(), {a, b, c});
            v.erase(v.begin() + i);
            clipped = true;
        }
        if (!clipped) break;  // not simple: what is left is drawn as a fan below
    }
    // After full clipping three indices remain and give the last triangle: a convex square clips
    // 3, 0, 1 and leaves 1, 2, 3.
    for (size_t i = 1; i + 1 < v.size(); ++i) tris.insert(tris.end(), {v[0], v[i], v[i + 1]});
    return tris;
}

}  // namespace engine
