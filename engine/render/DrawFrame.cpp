#include "engine/render/DrawFrame.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

std::map<std::pair<int, std::string>, DrawPass>& Passes() {
    static std::map<std::pair<int, std::string>, DrawPass> passes;
    return passes;
}

// Live renderers in tree order (the tie-break of the depth sort).
std::vector<Renderer*> LiveRenderers(Scene& scene) {
    std::vector<Renderer*> out;
    scene.Walk([&](Node& n) {
        if (!n.ActiveInHierarchy() && &n != scene.SceneRoot()) return false;
        for (auto& c : n.Components())
            if (c->IsActiveAndEnabled())
                if (auto* r = dynamic_cast<Renderer*>(c.get())) out.push_back(r);
        return true;
    });
    return out;
}

SDL_Rect ViewportPixels(const Camera& camera, int w, int h) {
    // Bottom-left normalised rect to SDL's top-left pixel rect, edges rounded
    // so that cameras tiling the screen meet without gaps.
    const ViewportRect& r = camera.rect;
    int x0 = int(std::lround(std::clamp(r.x, 0.0f, 1.0f) * w));
    int x1 = int(std::lround(std::clamp(r.x + r.width, 0.0f, 1.0f) * w));
    int y0 = int(std::lround(std::clamp(r.y, 0.0f, 1.0f) * h));
    int y1 = int(std::lround(std::clamp(r.y + r.height, 0.0f, 1.0f) * h));
    return SDL_Rect{x0, h - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawCameraWith(SDL_Renderer* renderer, const Camera& camera, const std::vector<Renderer*>& all,
                    int w, int h) {
    SDL_Rect vp = ViewportPixels(camera, w, h);
    if (vp.w <= 0 || vp.h <= 0) return;
    SDL_RenderSetClipRect(renderer, &vp);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        auto b = [](float v) { return Uint8(std::clamp(int(v * 255.0f + 0.5f), 0, 255)); };
        const Color& c = camera.backgroundColor;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, b(c.r), b(c.g), b(c.b), 0xff);
        SDL_RenderFillRect(renderer, &vp);
    }

    DrawContext ctx(renderer, camera, w, h);
    struct Item {
        Renderer* renderer;
        long long depth;  // quantised: see below
        int order;
    };
    std::vector<Item> items;
    items.reserve(all.size());
    for (Renderer* r : all) {
        if (!camera.DrawsLayer(r->GetNode()->Layer())) continue;
        float d = r->SortDepth(ctx);
        if (d < camera.nearClipPlane || d > camera.farClipPlane) continue;
        // Depths within 1/4096 of a unit count as equal, so parts laid out on one
        // plane keep their tree order after rounding noise from rotations (a
        // node turned 180° about y moves its children by ~1e-8 in z).
        items.push_back({r, std::llround(double(d) * 4096.0), r->sortingOrder});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    for (auto& it : items) it.renderer->Draw(ctx);
    ctx.Flush();
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace

void RegisterDrawPass(const std::string& name, int order, DrawPass pass) {
    auto& passes = Passes();
    for (auto it = passes.begin(); it != passes.end();) {
        if (it->first.second == name)
            it = passes.erase(it);
        else
            ++it;
    }
    passes[{order, name}] = std::move(pass);
}

void DrawCamera(SDL_Renderer* renderer, Scene& scene, const Camera& camera) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    DrawCameraWith(renderer, camera, LiveRenderers(scene), w, h);
}

void DrawFrame(SDL_Renderer* renderer, Scene& scene) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // What no camera covers stays black, as on a device.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0xff);
    SDL_RenderClear(renderer);
    std::vector<Renderer*> renderers = LiveRenderers(scene);
    for (Camera* camera : Camera::AllCameras(scene))
        DrawCameraWith(renderer, *camera, renderers, w, h);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (auto& [key, pass] : Passes()) pass(renderer, scene);
}

}  // namespace engine
