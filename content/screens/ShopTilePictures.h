#pragma once
// The skin tiles' pictures, rendered at start-up from the skin models
// themselves (never drawn a second time by hand): each model is copied into a
// scene of its own, framed by an orthographic camera and drawn with the
// engine's software renderer, the same path as headless screenshots. The
// camera's background is keyed out, so a picture is the figure alone on
// transparent pixels, and its silhouette is the same figure in flat white,
// for the locked tiles to tint.
#include <memory>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace content {

struct SkinTilePicture {
    std::shared_ptr<engine::Texture> picture;
    std::shared_ptr<engine::Texture> silhouette;
};

// A square picture of `pixels` a side of the model (feet at its origin, about
// one unit tall); both textures are null when the renderer fails (logged).
SkinTilePicture RenderSkinTilePicture(const engine::Node& model, int pixels);

}  // namespace content
