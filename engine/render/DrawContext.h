#pragma once
// DrawContext: what a renderer draws with while one camera is being drawn.
// Everything becomes SDL_RenderGeometry triangles in target pixels (x right,
// y down, as SDL wants them). Consecutive triangles with the same texture and
// blend mode go to SDL in one call, so many small circles of one material cost
// one draw call.
//
// Untextured filled shapes get a one-pixel feathered rim (vertex alpha fading
// to zero) in place of anti-aliasing, which SDL's renderers don't do.
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class Texture;

class DrawContext {
  public:
    DrawContext(SDL_Renderer* renderer, const Camera& camera, int targetWidth, int targetHeight);
    ~DrawContext() { Flush(); }
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    SDL_Renderer* GetSDLRenderer() const { return renderer_; }
    const Camera& GetCamera() const { return camera_; }
    // World -> (pixel x, pixel y, distance along the view).
    const glm::mat4& WorldToPixel() const { return worldToPixel_; }
    // Pixels per world unit at this camera's zoom.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Distance of a world point in front of the camera.
    float Depth(const glm::vec3& world) const;

    // ---- shapes in a node's local plane (z = 0), under its full 3D transform ----
    // outline: a closed loop of local points; fill: triangles indexing it (empty:
    // a fan, for convex outlines). outlineWidth > 0 draws a band of that width
    // (local units) inside the outline in outlineColor. A texture is stretched
    // over the outline's bounds.
    void Shape(const glm::mat4& localToWorld, const std::vector<glm::vec2>& outline,
               const std::vector<int>& fill, const Color& color, BlendMode blend,
               Texture* texture = nullptr, float outlineWidth = 0.0f,
               const Color& outlineColor = Color::Clear(), bool feather = true);
    // A quad of local corners (bottom-left, bottom-right, top-right, top-left)
    // with their texture coordinates.
    void Quad(const glm::mat4& localToWorld, const glm::vec2 corners[4], const glm::vec2 uvs[4],
              const Color& color, BlendMode blend, Texture* texture);

    // ---- billboards in pixel space, for particles ----------------------------------
    void Disc(const glm::vec3& worldCenter, float worldRadius, const Color& color, BlendMode blend);
    void Sprite(const glm::vec3& worldCenter, float worldSize, float rotationDeg,
                const Color& color, BlendMode blend, Texture* texture);

    // Segment count that makes a circle of this many pixels look round.
    static int SegmentsForRadius(float pixels);

    // Sends the batched triangles to SDL.
    void Flush();

  private:
    // opaque: every vertex of what follows has alpha 1 and no texture.
    void Begin(SDL_Texture* texture, BlendMode blend, bool opaque = false);
    int AddVertex(const glm::vec2& p, const SDL_Color& c, const glm::vec2& uv = {0, 0});
    void AddTriangle(int a, int b, int c);
    void ClipLargeTriangles();
    void FeatherRim(const std::vector<glm::vec2>& px, const SDL_Color& color);

    SDL_Renderer* renderer_;
    const Camera& camera_;
    int targetW_ = 0;
    int targetH_ = 0;
    glm::mat4 worldToCamera_;
    glm::mat4 worldToPixel_;
    float pixelsPerUnit_ = 1.0f;

    // SDL's software renderer blends each triangle through a temporary surface
    // of its bounds; opaque triangles drawn without blending skip that, which
    // makes a screen of water drops several times cheaper. Other renderers keep
    // one blend mode so that more triangles share a batch.
    bool opaqueWithoutBlending_ = false;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchMode_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<glm::vec2> scratchPx_;
};

}  // namespace engine
