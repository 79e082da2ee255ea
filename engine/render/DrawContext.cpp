/*
 * Turns shapes, quads, discs and sprites into coloured triangles in target pixels and hands them
 * to SDL in batches. The constructor fixes the world-to-pixel matrix once; a drawing call then
 * picks a texture and blend mode with Begin, appends vertices, and indexes them from the vertex
 * count taken just after it. Begin flushes when either choice changes, so triangles reach SDL in
 * the order they were added. Flush clips what reaches far outside the target, sets the blend mode
 * and empties both arrays, so a vertex index must not be kept across a later Begin or Flush.
 */
#include "engine/render/DrawContext.h"

#include "engine/core/Polygon.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/GeometryCapture.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFeatherPixels = 1.0f;
// Pixels kept beyond each side of the target: with a target 800 wide, x may run from -256 to 1056.
// Cuts made that far out fall outside the image.
constexpr float kSafeMargin = 256.0f;

SDL_Color ToSDL(const Color& c) {
    // Rounds to the nearest step, so 0.5 becomes int(128.0) = 128, and clamps because colour
    // arithmetic can leave [0, 1].
    auto b = [](float v) { return Uint8(std::clamp(int(v * 255.0f + 0.5f), 0, 255)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

glm::vec2 Project(const glm::mat4& m, const glm::vec2& p) {
    return glm::vec2(m * glm::vec4(p.x, p.y, 0.0f, 1.0f));
}

// Outward normals at the vertices of a closed loop, scaled by the miter length
// (clamped, so sharp spikes don't shoot out).
void MiterNormals(const std::vector<glm::vec2>& loop, std::vector<glm::vec2>& out) {
    const size_t n = loop.size();
    out.assign(n, glm::vec2(0));
    if (n < 3) return;
    // A loop of negative area has its edge normals flipped, so they point outward for both
    // windings. Pixel loops need this, as the y flip reverses their winding.
    const float side = SignedArea(loop) >= 0 ? 1.0f : -1.0f;
    auto edgeNormal = [&](size_t i) {
        glm::vec2 d = loop[(i + 1) % n] - loop[i];
        float len = glm::length(d);
        // A repeated point makes a zero-length edge; its zero normal leaves the direction to the
        // neighbouring edge.
        return len > 1e-9f ? glm::vec2(d.y, -d.x) * (side / len) : glm::vec2(0);
    };
    glm::vec2 prev = edgeNormal(n - 1);
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 next = edgeNormal(i);
        glm::vec2 sum = prev + next;
        float len = glm::length(sum);
        // At a hairpin the two normals cancel, so one edge's normal stands in for their average.
        glm::vec2 nv = len > 1e-6f ? sum / len : (glm::length(next) > 0 ? next : prev);
        float cosHalf = glm::dot(nv, glm::length(next) > 0 ? next : prev);
        // Dividing by the cosine moves both adjoining edges by one full unit: at a square's corner
        // cosHalf is about 0.707 and the miter 1.414. Turns of 120 degrees or more, with a cosine
        // of at most 0.5, get 2.
        float miter = cosHalf > 0.5f ? 1.0f / cosHalf : 2.0f;
        out[i] = nv * miter;
        prev = next;
    }
}

}  // namespace

// The camera is kept by reference and must outlive this object. Its matrices are worked out here
// once, so moving or zooming it later doesn't affect what this context draws.
DrawContext::DrawContext(SDL_Renderer* renderer, const Camera& camera, int targetWidth,
                         int targetHeight)
    : renderer_(renderer), camera_(camera), targetW_(targetWidth), targetH_(targetHeight) {
    const float tw = float(targetWidth), th = float(targetHeight);
    const ViewportRect& r = camera.rect;
    const float vpX = r.x * tw, vpY = r.y * th, vpW = r.width * tw, vpH = r.height * th;
    // The viewport's height spans twice orthographicSize: 720 pixels at size 5 give 72 per unit.
    // The floor keeps a zero size from dividing by zero.
    pixelsPerUnit_ = vpH / (2.0f * std::max(camera.orthographicSize, 1e-6f));
    // Camera space to SDL pixels: scale by pixels per unit about the viewport's
    // centre, with y flipped (SDL's y goes down); z stays the view distance.
    glm::mat4 toPixel(1.0f);
    toPixel[0][0] = pixelsPerUnit_;
    toPixel[1][1] = -pixelsPerUnit_;
    // Column 3 holds the translation, as glm is column-major. In a full 1280x720 viewport at 72
    // pixels per unit, a point 1 right and 2 up of the camera lands at (640 + 72, 360 - 144) =
    // (712, 216).
    toPixel[3][0] = vpX + vpW * 0.5f;
    toPixel[3][1] = th - (vpY + vpH * 0.5f);
    SDL_RendererInfo info;
    opaqueWithoutBlending_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    worldToCamera_ = camera.WorldToCameraMatrix();
    worldToPixel_ = toPixel * worldToCamera_;
}

float DrawContext::Depth(const glm::vec3& world) const {
    return (worldToCamera_ * glm::vec4(world, 1.0f)).z;
}

int DrawContext::SegmentsForRadius(float pixels) {
    // A radius of 10 pixels gives 15 segments, 4 gives 6 and is raised to 8, and from 64 up the
    // count stays at 96.
    return std::clamp(int(std::ceil(pixels * 1.5f)), 8, 96);
}

void DrawContext::Begin(SDL_Texture* texture, BlendMode blend, bool opaque) {
    // Additive wins over the opaque flag, and a texture rules out unblended drawing because its
    // own alpha also counts.
    SDL_BlendMode mode = blend == BlendMode::Additive                   ? SDL_BLENDMODE_ADD
                         : opaque && !texture && opaqueWithoutBlending_ ? SDL_BLENDMODE_NONE
                                                                        : SDL_BLENDMODE_BLEND;
    if (texture != batchTexture_ || mode != batchMode_) {
        Flush();
        batchTexture_ = texture;
        batchMode_ = mode;
    }
}

int DrawContext::AddVertex(const glm::vec2& p, const SDL_Color& c, const glm::vec2& uv) {
    vertices_.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{uv.x, uv.y}});
    return int(vertices_.size()) - 1;
}

void DrawContext::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

// SDL's software rasteriser works in fixed point and silently drops (or
// garbles) triangles with coordinates far outside the target, and any renderer
// chokes on NaN. Triangles with a non-finite corner are dropped; triangles
// reaching beyond a safe rectangle around the target are clipped to it.
void DrawContext::ClipLargeTriangles() {
    const float lo = -kSafeMargin, hiX = float(targetW_) + kSafeMargin,
                hiY = float(targetH_) + kSafeMargin;
    auto inside = [&](const SDL_Vertex& v) {
        return v.position.x >= lo && v.position.x <= hiX && v.position.y >= lo &&
               v.position.y <= hiY;
    };
    auto finite = [](const SDL_Vertex& v) {
        return std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
               std::isfinite(v.tex_coord.x) && std::isfinite(v.tex_coord.y);
    };
    bool allSafe = true;
    for (const SDL_Vertex& v : vertices_)
        if (!inside(v) || !finite(v)) {
            allSafe = false;
            break;
        }
    // A batch wholly within the margin goes out untouched, for the price of one scan.
    if (allSafe) return;

    auto lerp = [](const SDL_Vertex& a, const SDL_Vertex& b, float t) {
        auto mix = [t](Uint8 x, Uint8 y) {
            return Uint8(std::lround(float(x) + (float(y) - float(x)) * t));
        };
        SDL_Vertex v;
        v.position = {a.position.x + (b.position.x - a.position.x) * t,
                      a.position.y + (b.position.y - a.position.y) * t};
        v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                       a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
        v.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                   mix(a.color.a, b.color.a)};
        return v;
    };
    std::vector<int> kept;
    kept.reserve(indices_.size());
    std::vector<SDL_Vertex> poly, next;
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const SDL_Vertex &a = vertices_[indices_[i]], &b = vertices_[indices_[i + 1]],
                         &c = vertices_[indices_[i + 2]];
        if (!finite(a) || !finite(b) || !finite(c)) continue;
        if (inside(a) && inside(b) && inside(c)) {
            // Uncut triangles go on sharing their existing vertices; only cut ones append new
            // ones.
            kept.insert(kept.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
            continue;
        }
        // Sutherland-Hodgman against the four edges of the safe rectangle.
        poly = {a, b, c};
        for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
            // Signed distance from the current edge, zero or more on the side that is kept.
            auto dist = [&](const SDL_Vertex& v) {
                switch (edge) {
                    case 0:
                        return v.position.x - lo;
                    case 1:
                        return hiX - v.position.x;
                    case 2:
                        return v.position.y - lo;
                    default:
                        return hiY - v.position.y;
                }
            };
            next.clear();
            for (size_t k = 0; k < poly.size(); ++k) {
                const SDL_Vertex& p = poly[k];
                const SDL_Vertex& q = poly[(k + 1) % poly.size()];
                float dp = dist(p), dq = dist(q);
                if (dp >= 0) next.push_back(p);
                // The signs differ here, so dp - dq can't be zero. Against an edge at 1056, x =
                // 1000 and x = 1200 give 56 and -144, hence t = 0.28 and a new point at x = 1056.
                if ((dp >= 0) != (dq >= 0)) next.push_back(lerp(p, q, dp / (dp - dq)));
            }
            poly.swap(next);
        }
        if (poly.size() < 3) continue;
        const int base = int(vertices_.size());
        // Growing vertices_ can invalidate the references a, b and c; poly holds copies, so it is
        // the one to read from here on.
        for (auto& v : poly) vertices_.push_back(v);
        // A triangle cut by a rectangle stays convex, so a fan from its first point covers it.
        for (int k = 1; k + 1 < int(poly.size()); ++k)
            kept.insert(kept.end(), {base, base + k, base + k + 1});
    }
    indices_.swap(kept);
}

void DrawContext::Flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    ClipLargeTriangles();
    // SDL reads the blend mode from the texture if there is one, otherwise from the renderer's
    // draw state. It must be set before RenderGeometry, which also reads it back for a capture.
    if (batchTexture_)
        SDL_SetTextureBlendMode(batchTexture_, batchMode_);
    else
        SDL_SetRenderDrawBlendMode(renderer_, batchMode_);
    RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()),
                   indices_.data(), int(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

// The caller must first Begin an untextured batch that blends. The loop is already in pixels, so
// the rim's width doesn't depend on zoom.
void DrawContext::FeatherRim(const std::vector<glm::vec2>& px, const SDL_Color& color) {
    static thread_local std::vector<glm::vec2> normals;
    MiterNormals(px, normals);
    // Keeping the colour and dropping only alpha lets the rim fade out without darkening towards
    // black.
    const SDL_Color clear{color.r, color.g, color.b, 0};
    const int n = int(px.size());
    const int base = int(vertices_.size());
    for (int i = 0; i < n; ++i) {
        AddVertex(px[i], color);
        AddVertex(px[i] + normals[i] * kFeatherPixels, clear);
    }
    for (int i = 0; i < n; ++i) {
        // The last point joins the first: with four points, i = 3 links vertices 6 and 7 to 0 and
        // 1.
        int j = (i + 1) % n;
        int a = base + 2 * i, ao = a + 1, b = base + 2 * j, bo = b + 1;
        AddTriangle(a, b, bo);
        AddTriangle(a, bo, ao);
    }
}

// Draws up to three layers in order: fill, band, feathered rim. Each calls Begin for itself, as
// their texture or blend mode may differ.
void DrawContext::Shape(const glm::mat4& localToWorld, const std::vector<glm::vec2>& outline,
                        const std::vector<int>& fill, const Color& color, BlendMode blend,
                        Texture* texture, float outlineWidth, const Color& outlineColor,
                        bool feather) {
    const int n = int(outline.size());
    if (n < 3) return;
    const glm::mat4 m = worldToPixel_ * localToWorld;
    SDL_Texture* tex = texture ? texture->GetSDLTexture(renderer_) : nullptr;

    // The fill's loop: the outline itself, or the outline pulled in by the band.
    static thread_local std::vector<glm::vec2> inner, normals;
    const bool band = outlineWidth > 0.0f;
    if (band) {
        MiterNormals(outline, normals);
        inner.resize(n);
        // The inner loop keeps the outline's point count and order, so the caller's fill indices
        // fit it too. A width of 0.1 moves a square's corner from (1, 1) to (0.9, 0.9).
        for (int i = 0; i < n; ++i) inner[i] = outline[i] - normals[i] * outlineWidth;
    }
    const std::vector<glm::vec2>& fillLoop = band ? inner : outline;

    glm::vec2 lo = outline[0], hi = outline[0];
    for (auto& p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The floor avoids dividing by zero for an outline with no width or height.
    const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-6f));

    const SDL_Color fc = ToSDL(color);
    Begin(tex, blend, fc.a == 255);
    int base = int(vertices_.size());
    for (auto& p : fillLoop) {
        // Bounds come from the outline even when the fill is pulled in, so a band covers the
        // texture's margin instead of squeezing it. v is flipped: the highest point gets 0.
        glm::vec2 uv((p.x - lo.x) / extent.x, 1.0f - (p.y - lo.y) / extent.y);
        AddVertex(Project(m, p), fc, uv);
    }
    if (fill.empty()) {
        for (int i = 1; i + 1 < n; ++i) AddTriangle(base, base + i, base + i + 1);
    } else {
        for (size_t i = 0; i + 2 < fill.size(); i += 3)
            AddTriangle(base + fill[i], base + fill[i + 1], base + fill[i + 2]);
    }

    scratchPx_.resize(n);
    for (int i = 0; i < n; ++i) scratchPx_[i] = Project(m, outline[i]);

    const SDL_Color oc = ToSDL(outlineColor);
    if (band) {
        Begin(nullptr, blend, oc.a == 255);
        // Begin may have flushed and emptied the vertices, so the earlier base no longer holds.
        base = int(vertices_.size());
        for (int i = 0; i < n; ++i) {
            AddVertex(scratchPx_[i], oc);
            AddVertex(Project(m, inner[i]), oc);
        }
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            int a = base + 2 * i, ai = a + 1, b = base + 2 * j, bi = b + 1;
            AddTriangle(a, b, bi);
            AddTriangle(a, bi, ai);
        }
    }
    // The rim takes the colour found at the edge, the band's or else the fill's. A textured fill
    // without a band gets none.
    if (feather && (band || !tex)) {
        Begin(nullptr, blend);
        FeatherRim(scratchPx_, band ? oc : fc);
    }
}

void DrawContext::Quad(const glm::mat4& localToWorld, const glm::vec2 corners[4],
                       const glm::vec2 uvs[4], const Color& color, BlendMode blend,
                       Texture* texture) {
    const glm::mat4 m = worldToPixel_ * localToWorld;
    SDL_Texture* tex = texture ? texture->GetSDLTexture(renderer_) : nullptr;
    Begin(tex, blend);
    const SDL_Color c = ToSDL(color);
    int base = int(vertices_.size());
    for (int i = 0; i < 4; ++i) AddVertex(Project(m, corners[i]), c, uvs[i]);
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must run around
    // the quad.
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

void DrawContext::Disc(const glm::vec3& worldCenter, float worldRadius, const Color& color,
                       BlendMode blend) {
    const glm::vec2 c = glm::vec2(worldToPixel_ * glm::vec4(worldCenter, 1.0f));
    // Only the centre goes through the matrix; the radius is just scaled, so the disc stays a
    // circle whichever way the camera is turned.
    const float r = worldRadius * pixelsPerUnit_;
    if (r <= 0.0f) return;
    const int n = SegmentsForRadius(r);
    const SDL_Color sc = ToSDL(color);
    Begin(nullptr, blend, sc.a == 255);
    scratchPx_.resize(n);
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * kPi * float(i) / float(n);
        scratchPx_[i] = c + glm::vec2(std::cos(a), std::sin(a)) * r;
    }
    int base = int(vertices_.size());
    for (auto& p : scratchPx_) AddVertex(p, sc);
    for (int i = 1; i + 1 < n; ++i) AddTriangle(base, base + i, base + i + 1);
    // The rim needs blending even if the disc was opaque, so this can start a new batch.
    Begin(nullptr, blend);
    FeatherRim(scratchPx_, sc);
}

void DrawContext::Sprite(const glm::vec3& worldCenter, float worldSize, float rotationDeg,
                         const Color& color, BlendMode blend, Texture* texture) {
    const glm::vec2 c = glm::vec2(worldToPixel_ * glm::vec4(worldCenter, 1.0f));
    const float h = 0.5f * worldSize * pixelsPerUnit_;
    const float a = glm::radians(rotationDeg);
    // Pixel y points down, so a counter-clockwise turn on screen negates the sine.
    const glm::vec2 ux(std::cos(a) * h, -std::sin(a) * h), uy(-std::sin(a) * h, -std::cos(a) * h);
    SDL_Texture* tex = texture ? texture->GetSDLTexture(renderer_) : nullptr;
    Begin(tex, blend);
    const SDL_Color sc = ToSDL(color);
    int base = int(vertices_.size());
    AddVertex(c - ux - uy, sc, {0, 1});
    AddVertex(c + ux - uy, sc, {1, 1});
    AddVertex(c + ux + uy, sc, {1, 0});
    AddVertex(c - ux + uy, sc, {0, 0});
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

}  // namespace engine
