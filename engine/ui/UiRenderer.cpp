/*
 * Draws the laid-out canvases through SDL. DrawCanvases refreshes the layout, works out the scale
 * from screen pixels to the render target, and lets each canvas's graphics fill a shared mesh.
 * SubmitUiMesh converts that mesh to SDL vertices, batch by batch, before the next canvas reuses
 * it.
 */
#include "engine/ui/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/GeometryCapture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMesh.h"

namespace engine {
namespace {

Uint8 ToByte(float v) {
    // Adding 0.5 rounds to nearest, so 0.5 becomes 128; the clamp keeps the cast within a byte.
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void SubmitUiMesh(SDL_Renderer* renderer, const UiMesh& mesh, float sx, float sy,
                  float screenHeight) {
    std::vector<SDL_Vertex> vertices;
    for (const UiMesh::Batch& b : mesh.Batches()) {
        if (b.indices.empty()) continue;
        SDL_Texture* texture = b.texture ? b.texture->GetSDLTexture(renderer) : nullptr;
        // Without its texture the batch would show as solid colour, so it is dropped.
        if (b.texture && !texture) continue;
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        vertices.clear();
        vertices.reserve(b.vertices.size());
        for (const UiVertex& v : b.vertices) {
            SDL_Vertex out;
            // SDL's y grows downwards: on a screen 1080 tall, y = 1000 becomes 80 before scaling.
            // The v coordinate is flipped to match.
            out.position = {v.position.x * sx, (screenHeight - v.position.y) * sy};
            out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b),
                         ToByte(v.color.a)};
            out.tex_coord = {v.uv.x, 1.0f - v.uv.y};
            vertices.push_back(out);
        }
        RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), b.indices.data(),
                       int(b.indices.size()));
    }
}

void DrawCanvases(SDL_Renderer* renderer, Scene& scene) {
    EventSystem* events = scene.FindService<EventSystem>();
    if (!events || !renderer) return;
    events->UpdateLayout();
    const float sw = float(std::max(1, Screen::Width())), sh = float(std::max(1, Screen::Height()));
    int tw = 0, th = 0;
    SDL_RenderGetLogicalSize(renderer, &tw, &th);
    // SDL reports a logical size of zero when none is set. If the output size fails too, the
    // screen size makes both scales 1.
    if (tw <= 0 || th <= 0) SDL_GetRendererOutputSize(renderer, &tw, &th);
    if (tw <= 0 || th <= 0) tw = int(sw), th = int(sh);
    const float sx = float(tw) / sw, sy = float(th) / sh;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    UiMesh mesh;
    for (const auto& entry : events->LaidOut()) {
        if (!entry.canvas) continue;
        mesh.Clear();
        for (const UiElement& e : entry.elements) {
            Graphic* g = e.graphic.Get();
            // Checked again here because a graphic may have gone or been disabled since it was
            // listed.
            if (!g || !g->IsActiveAndEnabled() || e.groupAlpha <= 0.0f) continue;
            UiDrawContext context;
            context.rendererScale = sy;
            context.groupAlpha = e.groupAlpha;
            g->PopulateMesh(mesh, context);
        }
        SubmitUiMesh(renderer, mesh, sx, sy, sh);
    }
    TextLayout::Trim();
}

}  // namespace engine
