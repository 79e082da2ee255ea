#pragma once
// Material: how a renderer colours what it draws. Renderers hold materials by
// shared pointer, so one material can colour many renderers (all blocks of a
// kind) and changing it changes them all; a renderer that needs its own colour
// asks for its own copy (Renderer::GetMaterial).
#include <memory>

#include "engine/render/Color.h"

namespace engine {

class Texture;

enum class BlendMode {
    Alpha,     // ordinary transparency
    Additive,  // light: flames, sparks, explosions
};

class Material {
  public:
    Color color;
    // Multiplies color.a; kept apart so fades don't disturb the colour.
    float alpha = 1.0f;
    // Optional. Shapes stretch it over their bounds; sprites use their own
    // texture first and this one when they have none.
    std::shared_ptr<Texture> texture;
    BlendMode blend = BlendMode::Alpha;

    static std::shared_ptr<Material> Create(const Color& color = Color::White(),
                                            std::shared_ptr<Texture> texture = nullptr);
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // color with alpha applied.
    Color FinalColor() const { return Color(color.r, color.g, color.b, color.a * alpha); }
};

}  // namespace engine
