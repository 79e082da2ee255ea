// Shape outlines and the polygon triangulation the shapes are filled with.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ShapeRenderer.h"

using namespace engine;

namespace {

// Checks the outlines and triangles of shapes by measuring them instead of comparing points.
// PolygonArea takes the area from the outline and TrianglesArea adds up the triangles, so the two
// agree when a fill covers its polygon once. The tests apply this to hand-written polygons, to
// outlines with known areas, and to a line strip.
float PolygonArea(const std::vector<glm::vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // The modulo joins the last point back to the first, so the outline need not repeat its
        // start.
        const glm::vec2 &u = p[i], &v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(0.5f * a);
}

float TrianglesArea(const std::vector<glm::vec2>& p, const std::vector<int>& t) {
    float a = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        glm::vec2 u = p[t[i + 1]] - p[t[i]], v = p[t[i + 2]] - p[t[i]];
        // Each triangle counts as positive whatever its winding, so overlaps or triangles outside
        // the polygon make the sum too large instead of cancelling out.
        a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

}  // namespace

TEST(RenderShapeTest, TriangulationCoversConcavePolygonsOfEitherWinding) {
    std::vector<std::vector<glm::vec2>> polygons = {
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
        // Spikes: concave, counter-clockwise.
        {{-0.5f, -0.35f},
         {0.5f, -0.35f},
         {0.33f, 0.35f},
         {0.17f, -0.1f},
         {0, 0.42f},
         {-0.17f, -0.1f},
         {-0.33f, 0.35f}},
        // An L, clockwise.
        {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}},
        // A star with reflex vertices at every other point.
        {{0, 1},
         {0.22f, 0.3f},
         {0.95f, 0.31f},
         {0.36f, -0.12f},
         {0.59f, -0.81f},
         {0, -0.38f},
         {-0.59f, -0.81f},
         {-0.36f, -0.12f},
         {-0.95f, 0.31f},
         {-0.22f, 0.3f}},
    };
    for (auto& p : polygons) {
        auto tris = TriangulatePolygon(p);
        // A simple polygon with n corners splits into n - 2 triangles: the L has 6 corners, so 4
        // triangles and 12 indices.
        EXPECT_EQ(tris.size(), (p.size() - 2) * 3);
        EXPECT_NEAR(TrianglesArea(p, tris), PolygonArea(p), 1e-4f);
    }
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}, {2, 2}}).empty());  // flat
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}}).empty());
}

TEST(RenderShapeTest, OutlinesHaveTheShapesMeasures) {
    // The expected areas come from formulas. The capsule is a 1 by 2 rectangle plus a circle of
    // radius 0.5, about 2.785. The oversized corner radius of 5 is cut to half the side, which
    // turns the unit square into a circle of about 0.785.
    struct Case {
        const char* what;
        ShapeType type;
        glm::vec2 size;
        float radius;
        float area;
        glm::vec2 extent;
    } cases[] = {
        {"rect", ShapeType::Rect, {2, 1}, 0, 2.0f, {2, 1}},
        {"rounded rect",
         ShapeType::RoundedRect,
         {2, 1},
         0.25f,
         2.0f - (4 - 3.14159f) * 0.0625f,
         {2, 1}},
        {"circle", ShapeType::Circle, {}, 0.5f, 3.14159f * 0.25f, {1, 1}},
        {"capsule", ShapeType::Capsule, {1, 3}, 0, 2.0f + 3.14159f * 0.25f, {1, 3}},
        {"corner radius clamps", ShapeType::RoundedRect, {1, 1}, 5.0f, 3.14159f * 0.25f, {1, 1}},
    };
    for (auto& c : cases) {
        ShapeRenderer s;
        s.shape = c.type;
        s.size = c.size;
        s.radius = c.radius;
        s.cornerRadius = c.radius;
        // An offset away from the origin lets the last two checks show that the outline is centred
        // on it.
        s.offset = {3, 4};
        std::vector<glm::vec2> outline;
        std::vector<int> fill;
        s.BuildGeometry(256, outline, fill);
        // The bounds start inside out, so the first point replaces both.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (auto& p : outline) lo = glm::min(lo, p), hi = glm::max(hi, p);
        EXPECT_NEAR(PolygonArea(outline), c.area, 0.01f) << c.what;
        EXPECT_NEAR(hi.x - lo.x, c.extent.x, 1e-3f) << c.what;
        EXPECT_NEAR(hi.y - lo.y, c.extent.y, 1e-3f) << c.what;
        EXPECT_NEAR((lo.x + hi.x) * 0.5f, 3.0f, 1e-3f) << c.what;
        EXPECT_NEAR((lo.y + hi.y) * 0.5f, 4.0f, 1e-3f) << c.what;
    }
}

TEST(RenderShapeTest, ALineIsAStripOfItsWidth) {
    ShapeRenderer s;
    s.SetLine({{0, 0}, {2, 0}, {2, 2}}, 0.2f);
    std::vector<glm::vec2> outline;
    std::vector<int> fill;
    s.BuildGeometry(16, outline, fill);
    // Two outline points for each of the three line points.
    ASSERT_EQ(outline.size(), 6u);
    // The two segments are 2 long each, so the strip covers 4 * 0.2 = 0.8.
    EXPECT_NEAR(TrianglesArea(outline, fill), 0.2f * 4.0f, 0.02f);
    s.SetLine({{0, 0}}, 0.2f);
    // The vectors still hold the previous strip, so this also checks that old triangles are
    // dropped.
    s.BuildGeometry(16, outline, fill);
    EXPECT_TRUE(fill.empty());
}
