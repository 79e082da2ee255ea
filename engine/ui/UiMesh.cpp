/*
 * Collects coloured, optionally textured triangles into batches that keep the order in which they
 * were added. AddQuad cuts repeating textures into pieces and AddRoundedRect builds a fan with a
 * soft rim; both skip empty or fully transparent shapes. All vertices enter through BatchFor,
 * which picks the batch, and indices are shifted to count from that batch's first vertex.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// More repeats than this is a content mistake; drawing them all would stall.
constexpr int kMaxRepeats = 4096;

}  // namespace

// Only the last batch is considered: textures A, B, A make three batches, because merging the two
// A's would change what covers what. The reference holds only until another batch is added, as the
// vector may reallocate.
UiMesh::Batch& UiMesh::BatchFor(const std::shared_ptr<Texture>& texture) {
    if (batches_.empty() || batches_.back().texture != texture) {
        batches_.push_back({});
        batches_.back().texture = texture;
    }
    return batches_.back();
}

int UiMesh::TriangleCount() const {
    int n = 0;
    for (auto& b : batches_) n += int(b.indices.size() / 3);
    return n;
}

void UiMesh::AddTriangles(const std::shared_ptr<Texture>& texture,
                          const std::vector<UiVertex>& vertices, const std::vector<int>& indices) {
    Batch& b = BatchFor(texture);
    int base = int(b.vertices.size());
    b.vertices.insert(b.vertices.end(), vertices.begin(), vertices.end());
    for (int i : indices) b.indices.push_back(base + i);
}

void UiMesh::AddSingleQuad(const UiRect& r, Color color, const std::shared_ptr<Texture>& texture,
                           const UiRect& uv) {
    Batch& b = BatchFor(texture);
    int base = int(b.vertices.size());
    b.vertices.push_back({{r.min.x, r.min.y}, color, {uv.min.x, uv.min.y}});
    b.vertices.push_back({{r.max.x, r.min.y}, color, {uv.max.x, uv.min.y}});
    b.vertices.push_back({{r.max.x, r.max.y}, color, {uv.max.x, uv.max.y}});
    b.vertices.push_back({{r.min.x, r.max.y}, color, {uv.min.x, uv.max.y}});
    for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + i);
}

void UiMesh::AddQuad(const UiRect& rect, Color color, const std::shared_ptr<Texture>& texture,
                     const UiRect& uv) {
    if (rect.Width() <= 0 || rect.Height() <= 0 || color.a <= 0) return;
    const float eps = 1e-4f;
    bool inside =
        uv.min.x >= -eps && uv.min.y >= -eps && uv.max.x <= 1 + eps && uv.max.y <= 1 + eps;
    // A uv rectangle of zero or negative extent, such as a mirrored one, goes out as one quad,
    // since the tiling below divides by that extent and steps upwards through the cells.
    if (!texture || inside || uv.Width() <= 0 || uv.Height() <= 0) {
        AddSingleQuad(rect, color, texture, uv);
        return;
    }
    // Repeat: one piece per whole texture cell the uv rectangle touches.
    int i0 = int(std::floor(uv.min.x)), i1 = int(std::ceil(uv.max.x));
    int j0 = int(std::floor(uv.min.y)), j1 = int(std::ceil(uv.max.y));
    // The product is taken in 64 bits so that large counts on both axes can't overflow. Past the
    // limit the texture is stretched once over the whole rectangle.
    if (int64_t(i1 - i0) * int64_t(j1 - j0) > kMaxRepeats) {
        AddSingleQuad(rect, color, texture, kFullUv);
        return;
    }
    auto toX = [&](float u) { return rect.min.x + (u - uv.min.x) / uv.Width() * rect.Width(); };
    auto toY = [&](float v) { return rect.min.y + (v - uv.min.y) / uv.Height() * rect.Height(); };
    // For a rectangle 100 wide with u from 0 to 2.5, i runs over 0, 1 and 2 and the pieces are 40,
    // 40 and 20 wide. Subtracting the cell number brings each piece back into 0..1, so the last
    // one uses 0 to 0.5.
    for (int j = j0; j < j1; ++j) {
        float v0 = std::max(uv.min.y, float(j)), v1 = std::min(uv.max.y, float(j + 1));
        for (int i = i0; i < i1; ++i) {
            float u0 = std::max(uv.min.x, float(i)), u1 = std::min(uv.max.x, float(i + 1));
            if (u1 <= u0 || v1 <= v0) continue;
            UiRect piece{{toX(u0), toY(v0)}, {toX(u1), toY(v1)}};
            UiRect pieceUv{{u0 - float(i), v0 - float(j)}, {u1 - float(i), v1 - float(j)}};
            AddSingleQuad(piece, color, texture, pieceUv);
        }
    }
}

void UiMesh::AddRoundedRect(const UiRect& rect, float radius, Color color,
                            const std::shared_ptr<Texture>& texture, const UiRect& uv) {
    float w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0 || color.a <= 0) return;
    // The corners can't overlap: a 100x40 rectangle asked for radius 30 gets 20, which makes its
    // short ends half circles.
    radius = std::min(radius, std::min(w, h) * 0.5f);
    if (radius < 1.0f) {
        AddQuad(rect, color, texture, uv);
        return;
    }
    // The contour runs counter-clockwise, corner arcs from the bottom-right.
    // Each point has its outward normal; the fill stops half a pixel inside
    // the true edge and a ring fades to transparent half a pixel outside it.
    const int segments = std::clamp(int(radius / 3.0f), 4, 16);
    struct Corner {
        glm::vec2 center;
        float startAngle;
    };
    const Corner corners[4] = {
        {{rect.max.x - radius, rect.min.y + radius}, -0.5f * kPi},
        {{rect.max.x - radius, rect.max.y - radius}, 0.0f},
        {{rect.min.x + radius, rect.max.y - radius}, 0.5f * kPi},
        {{rect.min.x + radius, rect.min.y + radius}, kPi},
    };
    auto uvAt = [&](glm::vec2 p) {
        glm::vec2 t = (p - rect.min) / glm::vec2(w, h);
        return uv.min + t * uv.Size();
    };
    std::vector<UiVertex> v;
    std::vector<int> idx;
    // Keeping the colour and dropping only alpha stops the rim from shifting in hue as it fades.
    Color clear = color;
    clear.a = 0;
    glm::vec2 center = rect.Center();
    v.push_back({center, color, uvAt(center)});
    for (const Corner& c : corners) {
        // Both ends of each arc are included, and the straight sides come from joining one arc's
        // last point to the next arc's first. Radius 24 gives 8 segments, so 9 points per corner
        // and 36 in the ring.
        for (int s = 0; s <= segments; ++s) {
            float a = c.startAngle + 0.5f * kPi * float(s) / float(segments);
            glm::vec2 n{std::cos(a), std::sin(a)};
            glm::vec2 inner = c.center + n * (radius - 0.5f);
            glm::vec2 outer = c.center + n * (radius + 0.5f);
            v.push_back({inner, color, uvAt(inner)});
            v.push_back({outer, clear, uvAt(outer)});
        }
    }
    // Vertex 0 is the centre, and contour point k has its inner vertex at 1 + 2k and its outer one
    // right after.
    const int ring = int(v.size() - 1) / 2;
    for (int k = 0; k < ring; ++k) {
        // The modulo joins the last point back to the first and closes the outline.
        int next = (k + 1) % ring;
        int in0 = 1 + 2 * k, out0 = in0 + 1, in1 = 1 + 2 * next, out1 = in1 + 1;
        idx.insert(idx.end(), {0, in0, in1});
        idx.insert(idx.end(), {in0, out0, out1, in0, out1, in1});
    }
    AddTriangles(texture, v, idx);
}

}  // namespace engine
