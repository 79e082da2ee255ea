#pragma once
// Every triangle the engine draws goes to SDL through RenderGeometry below,
// which can record them: a GeometryCapture alive on the main thread collects
// each call's batch (texture, blend mode, vertices, indices) in draw order.
// Benchmarks replay a captured frame to tell the engine's own cost from
// SDL's; tools can count draw calls.
#include <vector>

#include <SDL.h>

namespace engine {

struct GeometryBatch {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;  // the texture's, or the renderer's draw mode
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

class GeometryCapture {
  public:
    // Captures start at once and stop with the object; at most one at a time
    // (a second one captures nothing).
    GeometryCapture();
    ~GeometryCapture();
    GeometryCapture(const GeometryCapture&) = delete;
    GeometryCapture& operator=(const GeometryCapture&) = delete;

    const std::vector<GeometryBatch>& Batches() const { return batches_; }
    int TriangleCount() const;

  private:
    friend int RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
    std::vector<GeometryBatch> batches_;
    bool active_ = false;
};

// SDL_RenderGeometry, recorded while a capture is on. Blend modes are set
// beforehand as SDL wants them.
int RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                   int vertexCount, const int* indices, int indexCount);

}  // namespace engine
