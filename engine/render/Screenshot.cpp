/*
 * Moves pixels from SDL renderers into surfaces, PNG files and single colour values.
 * SaveScreenshot chains ReadPixels and SavePNG, while RenderToSurface needs no window because it
 * draws straight into a surface it creates. Surfaces are returned in owning pointers, so early
 * returns free them.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/DrawFrame.h"
#include "engine/render/Texture.h"

namespace engine {

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

SurfacePtr ReadPixels(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                             surface->pitch) != 0)
        return nullptr;
    return surface;
}

bool SavePNG(SDL_Surface* surface, const std::string& path, std::string* error) {
    if (!surface) {
        if (error) *error = "nothing to save";
        return false;
    }
    // The temporary file sits in the same directory, so the rename stays on one filesystem. A
    // failed write or rename removes it and leaves a picture already at path as it was.
    const std::string temp = path + ".tmp";
    if (IMG_SavePNG(surface, temp.c_str()) != 0) {
        if (error) *error = IMG_GetError();
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        if (error) *error = ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    SurfacePtr pixels = ReadPixels(renderer);
    // The SDL error is fetched straight after the failed read, before another SDL call can replace
    // it.
    std::string error =
        pixels ? "" : std::string("could not read the frame (") + SDL_GetError() + ")";
    if (pixels && SavePNG(pixels.get(), path, &error)) {
        Log::Info("Screenshot: " + path);
        return true;
    }
    Log::Error("Screenshot " + path + ": " + error);
    return false;
}

SurfacePtr RenderToSurface(Scene& scene, int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("RenderToSurface: bad size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        Log::Error(std::string("RenderToSurface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    if (!renderer) {
        Log::Error(std::string("RenderToSurface: no software renderer (") + SDL_GetError() + ")");
        return nullptr;
    }
    DrawFrame(renderer, scene);
    // The order matters: flushing puts batched drawing into the surface, then ReleaseRenderer gets
    // the pointer while it is still valid, and only then is the renderer destroyed. The surface
    // must outlive the renderer that draws into it.
    SDL_RenderFlush(renderer);
    Texture::ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    return surface;
}

unsigned ReadPixel(SDL_Surface* s, int x, int y) {
    // A result of 0 is ambiguous, since a fully transparent black pixel gives it too.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch;
    Uint32 raw = 0;
    // Copying bytes works for pixels narrower than 32 bits and for unaligned rows; the cap at 4
    // keeps the copy inside raw.
    std::memcpy(&raw, row + size_t(x) * s->format->BytesPerPixel,
                s->format->BytesPerPixel > 4 ? 4 : s->format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(raw, s->format, &r, &g, &b, &a);
    // Opaque red, for example, comes out as 0xFFFF0000.
    return (unsigned(a) << 24) | (unsigned(r) << 16) | (unsigned(g) << 8) | unsigned(b);
}

}  // namespace engine
