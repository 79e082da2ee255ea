#pragma once
// UiMesh: the triangles a canvas draws this frame, in screen pixels (origin
// bottom-left, y up), grouped into batches of one texture each. Graphics
// append to it; the "ui" draw pass hands each batch to SDL_RenderGeometry.
//
// Texture coordinates are 0..1 of the texture with v = 0 at its BOTTOM edge
// (the UI's y-up convention; the draw pass flips them for SDL). Coordinates
// outside 0..1 repeat the texture: the quad is cut into one piece per repeat,
// since SDL's geometry clamps.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

#include "engine/ui/UiRect.h"

namespace engine {

class Texture;

struct UiVertex {
    glm::vec2 position{0.0f};
    Color color;
    glm::vec2 uv{0.0f};
};

class UiMesh {
  public:
    struct Batch {
        std::shared_ptr<Texture> texture;  // null: solid colour
        std::vector<UiVertex> vertices;
        std::vector<int> indices;
    };

    static constexpr UiRect kFullUv{{0.0f, 0.0f}, {1.0f, 1.0f}};

    void AddQuad(const UiRect& rect, Color color, const std::shared_ptr<Texture>& texture = nullptr,
                 const UiRect& uv = kFullUv);
    // A rectangle with round corners of `radius` pixels and a one-pixel soft
    // edge, so the corners read smooth without multisampling.
    void AddRoundedRect(const UiRect& rect, float radius, Color color,
                        const std::shared_ptr<Texture>& texture = nullptr,
                        const UiRect& uv = kFullUv);
    // Raw triangles; indices are relative to the first vertex given.
    void AddTriangles(const std::shared_ptr<Texture>& texture,
                      const std::vector<UiVertex>& vertices, const std::vector<int>& indices);

    const std::vector<Batch>& Batches() const { return batches_; }
    void Clear() { batches_.clear(); }
    int TriangleCount() const;

  private:
    Batch& BatchFor(const std::shared_ptr<Texture>& texture);
    void AddSingleQuad(const UiRect& rect, Color color, const std::shared_ptr<Texture>& texture,
                       const UiRect& uv);
    std::vector<Batch> batches_;
};

}  // namespace engine
