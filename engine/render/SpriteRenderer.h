#pragma once
// SpriteRenderer: a textured quad in its node's local xy plane, under the
// node's full 3D transform. The picture is its own texture, or the material's
// when it has none; the material's colour tints it.
//
// size is in local units; (0, 0) takes it from the texture at pixelsPerUnit.
// pivot is the point of the quad on the node's origin, (0, 0) bottom-left to
// (1, 1) top-right. uvRect picks a part of the texture (x, y from its
// bottom-left, then width, height, in [0, 1]).
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

class Texture;

class SpriteRenderer : public Renderer {
  public:
    std::shared_ptr<Texture> texture;
    glm::vec2 size{0.0f, 0.0f};
    float pixelsPerUnit = 100.0f;
    glm::vec2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // The size drawn, in local units.
    glm::vec2 DrawSize() const;
    void Draw(DrawContext& ctx) override;
};

}  // namespace engine
