/*
 * Works out a sprite's corners and texture coordinates from its size, pivot, flips and uvRect,
 * then submits one quad. DrawSize and Draw choose the texture by the same rule, so the two must
 * change together.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"

namespace engine {

glm::vec2 SpriteRenderer::DrawSize() const {
    if (size.x != 0.0f || size.y != 0.0f) return size;
    Texture* t = texture ? texture.get() : SharedMaterial()->texture.get();
    if (!t || pixelsPerUnit <= 0.0f) return {1.0f, 1.0f};
    return glm::vec2(float(t->Width()), float(t->Height())) / pixelsPerUnit;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    const Material& m = *SharedMaterial();
    Texture* t = texture ? texture.get() : m.texture.get();
    const glm::vec2 s = DrawSize();
    // Pivot (0.5, 0.5) with size (2, 1) spans (-1, -0.5) to (1, 0.5).
    const glm::vec2 lo = -pivot * s, hi = lo + s;
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    // Texture rows start at the top, so v = 1 - y.
    float u0 = uvRect.x, u1 = uvRect.x + uvRect.z;
    float v0 = 1.0f - uvRect.y, v1 = 1.0f - (uvRect.y + uvRect.w);
    // Only texture coordinates are swapped, so flipping leaves the quad and its pivot in place.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    ctx.Quad(GetNode()->LocalToWorld(), corners, uvs, m.FinalColor(), m.blend, t);
}

}  // namespace engine
