/*
 * Passes triangles on to SDL and, while a capture is active, first copies each batch into it. One
 * file-level pointer names the active capture, set and cleared by its owner's lifetime.
 */
#include "engine/render/GeometryCapture.h"

namespace engine {
namespace {

GeometryCapture* active = nullptr;

}  // namespace

GeometryCapture::GeometryCapture() {
    if (active) return;
    active = this;
    active_ = true;
}

GeometryCapture::~GeometryCapture() {
    // Only the capture that claimed the pointer clears it, so an inactive second one can't stop
    // the first.
    if (active_) active = nullptr;
}

int GeometryCapture::TriangleCount() const {
    size_t n = 0;
    for (const GeometryBatch& b : batches_) n += b.indices.size() / 3;
    return int(n);
}

int RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                   int vertexCount, const int* indices, int indexCount) {
    if (active) {
        GeometryBatch& b = active->batches_.emplace_back();
        b.texture = texture;
        if (texture)
            SDL_GetTextureBlendMode(texture, &b.blendMode);
        else
            SDL_GetRenderDrawBlendMode(renderer, &b.blendMode);
        b.vertices.assign(vertices, vertices + vertexCount);
        if (indices)
            b.indices.assign(indices, indices + indexCount);
        else
            for (int i = 0; i < vertexCount; ++i) b.indices.push_back(i);
    }
    return SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
}

}  // namespace engine
