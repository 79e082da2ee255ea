/*
 * Runs frames with no window. Open just publishes the fixed size and the headless flag; the
 * surface and its software renderer are made by the first Present that has something to draw.
 * Later calls reuse them until Close.
 */
#include "engine/app/headless/HeadlessBackend.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawFrame.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"

namespace engine {

HeadlessBackend::~HeadlessBackend() {
    Close();
}

bool HeadlessBackend::Open(std::string&) {
    Screen::SetSize(width_, height_);
    Application::SetHeadless(true);
    return true;
}

void HeadlessBackend::Present(Scene* scene, const std::vector<std::string>& screenshotPaths) {
    if (screenshotPaths.empty() && !drawEveryFrame_) return;
    if (!renderer_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) {
            Log::Error(std::string("Screenshot: no software renderer (") + SDL_GetError() + ")");
            // Frees a surface whose renderer failed, so the next Present tries again from nothing.
            Close();
            return;
        }
    }
    if (scene) {
        DrawFrame(renderer_, *scene);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0xff);
        SDL_RenderClear(renderer_);
    }
    // SDL may batch draw calls, and nothing is presented here, so the flush gets them into the
    // surface.
    SDL_RenderFlush(renderer_);
    for (auto& path : screenshotPaths) SaveScreenshot(renderer_, path);
}

void HeadlessBackend::Close() {
    if (renderer_) {
        // Has to come first: the destroy below ends the renderer and its textures.
        Texture::ReleaseRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

}  // namespace engine
