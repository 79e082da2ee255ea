/*
 * Turns a shape description into an outline loop and, for polygons and lines, a list of fill
 * triangles, then draws both with the material's colours. The setters only store fields; nothing
 * is cached, so Draw rebuilds the geometry each time and direct field changes show at the next
 * draw. Draw picks the smoothness and BuildGeometry does the rest in local units.
 */
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/DrawContext.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends steps + 1 points, both ends included; steps must be above 0 because it divides the
// sweep.
void Arc(std::vector<glm::vec2>& out, glm::vec2 c, float r, float fromDeg, float toDeg, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float a = glm::radians(fromDeg + (toDeg - fromDeg) * float(i) / float(steps));
        out.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
}

}  // namespace

ShapeRenderer& ShapeRenderer::SetRect(glm::vec2 s) {
    shape = ShapeType::Rect;
    size = s;
    return *this;
}
ShapeRenderer& ShapeRenderer::SetRoundedRect(glm::vec2 s, float r) {
    shape = ShapeType::RoundedRect;
    size = s;
    cornerRadius = r;
    return *this;
}
ShapeRenderer& ShapeRenderer::SetCircle(float r) {
    shape = ShapeType::Circle;
    radius = r;
    return *this;
}
ShapeRenderer& ShapeRenderer::SetCapsule(glm::vec2 s) {
    shape = ShapeType::Capsule;
    size = s;
    return *this;
}
ShapeRenderer& ShapeRenderer::SetPolygon(std::vector<glm::vec2> p) {
    shape = ShapeType::Polygon;
    points = std::move(p);
    return *this;
}
ShapeRenderer& ShapeRenderer::SetLine(std::vector<glm::vec2> p, float width, bool closed) {
    shape = ShapeType::Line;
    points = std::move(p);
    lineWidth = width;
    loop = closed;
    return *this;
}
ShapeRenderer& ShapeRenderer::SetOutline(float width, const Color& color) {
    outlineWidth = width;
    outlineColor = color;
    return *this;
}

void ShapeRenderer::BuildGeometry(int segs, std::vector<glm::vec2>& out,
                                  std::vector<int>& fill) const {
    // Both vectors are replaced, not appended to. fill stays empty for rectangles, rounded
    // rectangles, circles and capsules.
    out.clear();
    fill.clear();
    segs = std::max(segs, 8);
    const float hw = 0.5f * std::abs(size.x), hh = 0.5f * std::abs(size.y);
    switch (shape) {
        case ShapeType::Rect:
            out = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
            break;
        case ShapeType::RoundedRect: {
            float r = std::clamp(cornerRadius, 0.0f, std::min(hw, hh));
            if (r <= 0.0f) {
                out = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
                break;
            }
            // Each corner is a quarter turn, so 32 segments give 8 steps and 9 points per corner.
            // The arcs run counter-clockwise from the bottom right, and the straight sides are
            // simply the gaps between them.
            int k = std::max(2, segs / 4);
            Arc(out, {hw - r, -hh + r}, r, -90, 0, k);
            Arc(out, {hw - r, hh - r}, r, 0, 90, k);
            Arc(out, {-hw + r, hh - r}, r, 90, 180, k);
            Arc(out, {-hw + r, -hh + r}, r, 180, 270, k);
            break;
        }
        case ShapeType::Circle:
            // Stops before the full turn, so the first point is not repeated at the end.
            for (int i = 0; i < segs; ++i) {
                float a = 2.0f * kPi * float(i) / float(segs);
                out.emplace_back(std::cos(a) * radius, std::sin(a) * radius);
            }
            break;
        case ShapeType::Capsule: {
            // A size of (1, 3) gives radius 0.5 and centres at y = 1 and -1, so the total height
            // is 3. When the height is below the width, straight is 0 and the result is a circle
            // as wide as size.x.
            float r = hw, straight = std::max(0.0f, hh - r);
            int k = std::max(4, segs / 2);
            Arc(out, {0, straight}, r, 0, 180, k);
            Arc(out, {0, -straight}, r, 180, 360, k);
            break;
        }
        case ShapeType::Polygon:
            out = points;
            fill = TriangulatePolygon(out);
            break;
        case ShapeType::Line: {
            std::vector<glm::vec2> p = points;
            // Repeating the first point adds the closing segment; the joins at both copies then
            // use the same two directions and meet.
            if (loop && p.size() > 2) p.push_back(p.front());
            const int n = int(p.size());
            if (n < 2) break;
            const float h = 0.5f * lineWidth;
            auto dir = [&](int i) {  // direction of segment i -> i+1
                glm::vec2 d = p[std::clamp(i + 1, 0, n - 1)] - p[std::clamp(i, 0, n - 1)];
                float len = glm::length(d);
                // Coinciding points have no direction, so a fixed one avoids dividing by zero.
                return len > 1e-9f ? d / len : glm::vec2(1, 0);
            };
            std::vector<glm::vec2> left(n), right(n);
            for (int i = 0; i < n; ++i) {
                // An open end sees the same direction on both sides, which cuts it square.
                glm::vec2 a = i > 0 ? dir(i - 1) : (loop ? dir(n - 2) : dir(0));
                glm::vec2 b = i < n - 1 ? dir(i) : (loop ? dir(0) : dir(n - 2));
                glm::vec2 t = a + b;
                // A line that doubles straight back makes the sum vanish; the outgoing direction
                // is used instead.
                t = glm::length(t) > 1e-6f ? glm::normalize(t) : b;
                glm::vec2 nrm(-t.y, t.x);
                float cosHalf = glm::dot(nrm, glm::vec2(-b.y, b.x));
                // Pushing the join out by 1 / cosHalf keeps the line's width through a bend: a
                // right-angle turn has cosHalf of about 0.707 and a factor of about 1.41. The
                // limit of 4 stops sharp bends from growing long spikes.
                float miter = cosHalf > 0.25f ? 1.0f / cosHalf : 4.0f;
                left[i] = p[i] + nrm * h * miter;
                right[i] = p[i] - nrm * h * miter;
            }
            out = left;
            // Going back along the right side closes the loop, so right[i] lands at index 2n - 1 -
            // i. With n = 3, the first segment uses left points 0 and 1 and right points 5 and 4.
            for (int i = n - 1; i >= 0; --i) out.push_back(right[i]);
            for (int i = 0; i + 1 < n; ++i) {
                int l0 = i, l1 = i + 1, r0 = 2 * n - 1 - i, r1 = 2 * n - 2 - i;
                fill.insert(fill.end(), {l0, l1, r1, l0, r1, r0});
            }
            break;
        }
    }
    if (offset != glm::vec2(0))
        for (auto& q : out) q += offset;
}

void ShapeRenderer::Draw(DrawContext& ctx) {
    int segs = segments;
    if (segs <= 0) {
        glm::vec3 s = glm::abs(GetNode()->LossyScale());
        float scale = std::max(s.x, s.y);
        // Shapes without round parts pass radius 0. A circle of radius 0.5 under scale 2 at 100
        // pixels per unit asks for the segments of a 100-pixel radius.
        float r = shape == ShapeType::Circle        ? radius
                  : shape == ShapeType::RoundedRect ? cornerRadius
                  : shape == ShapeType::Capsule     ? 0.5f * size.x
                                                    : 0.0f;
        segs = DrawContext::SegmentsForRadius(r * scale * ctx.PixelsPerUnit());
    }
    // Kept between calls to reuse their memory; each draw on the same thread overwrites them.
    static thread_local std::vector<glm::vec2> outline;
    static thread_local std::vector<int> fill;
    BuildGeometry(segs, outline, fill);
    const Material& m = *SharedMaterial();
    Color border = outlineColor;
    // The border fades with the material but is not tinted by its colour.
    border.a *= m.alpha;
    const bool band = shape != ShapeType::Line && outlineWidth > 0.0f;
    ctx.Shape(GetNode()->LocalToWorld(), outline, fill, m.FinalColor(), m.blend, m.texture.get(),
              band ? outlineWidth : 0.0f, border, !(shape == ShapeType::Line && loop));
}

}  // namespace engine
