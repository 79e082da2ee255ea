#pragma once
// Sprite: a rectangle of a texture, in the texture's pixels (origin top-left,
// as in the picture file). An empty rectangle means the whole texture.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    UiRect pixelRect;  // min = top-left corner, max = bottom-right corner

    explicit operator bool() const { return texture != nullptr; }
    // Size in pixels.
    glm::vec2 Size() const {
        if (!texture) return {0, 0};
        if (pixelRect.Width() > 0 && pixelRect.Height() > 0) return pixelRect.Size();
        return {float(texture->Width()), float(texture->Height())};
    }
    // Texture coordinates of the rectangle, v = 0 at the texture's bottom edge.
    UiRect Uv() const {
        if (!texture || pixelRect.Width() <= 0 || pixelRect.Height() <= 0) return {{0, 0}, {1, 1}};
        glm::vec2 size{float(texture->Width()), float(texture->Height())};
        return {{pixelRect.min.x / size.x, 1.0f - pixelRect.max.y / size.y},
                {pixelRect.max.x / size.x, 1.0f - pixelRect.min.y / size.y}};
    }
};

}  // namespace engine
