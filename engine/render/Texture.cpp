/*
 * Keeps pictures as RGBA bytes in main memory and copies them to a renderer when it asks for them.
 * Load and FromRGBA both get their buffer from Create, so its size check covers them too. SetPixel
 * raises version_, and GetSDLTexture compares that with the version stored for the renderer to
 * decide whether to upload again. Constructor and destructor maintain a shared set of live
 * objects, through which ReleaseRenderer finds the copies that belong to one renderer.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Every live texture, so a renderer going away can be forgotten by all.
std::unordered_set<Texture*>& LiveTextures() {
    static std::unordered_set<Texture*> live;
    return live;
}

unsigned char ToByte(float v) {
    // Adding 0.5 makes the cast round to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp turns 1.2
    // into 255 instead of letting it wrap.
    return (unsigned char)std::clamp(int(v * 255.0f + 0.5f), 0, 255);
}

}  // namespace

Texture::Texture(int width, int height)
    : width_(width), height_(height), rgba_(size_t(width) * size_t(height) * 4, 0) {
    LiveTextures().insert(this);
}

Texture::~Texture() {
    LiveTextures().erase(this);
    for (auto& [renderer, up] : uploaded_)
        if (up.texture) SDL_DestroyTexture(up.texture);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, const Color& fill) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        Log::Error("Texture: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture(width, height));
    const unsigned char px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < t->rgba_.size(); i += 4) std::memcpy(&t->rgba_[i], px, 4);
    return t;
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, const unsigned char* rgba) {
    auto t = Create(width, height);
    // A null source keeps Create's clear fill. No version change is needed, as a new texture has
    // no uploads yet.
    if (t && rgba) std::memcpy(t->rgba_.data(), rgba, t->rgba_.size());
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Texture: could not load '" + path + "' (" + IMG_GetError() + ")");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Texture: could not convert '" + path + "' (" + SDL_GetError() + ")");
        return nullptr;
    }
    auto t = Create(rgba->w, rgba->h);
    if (t) {
        SDL_LockSurface(rgba);
        // Copied row by row because SDL may pad rows: pitch can exceed w * 4, while rgba_ is
        // tightly packed.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&t->rgba_[size_t(y) * size_t(rgba->w) * 4],
                        static_cast<const unsigned char*>(rgba->pixels) + size_t(y) * rgba->pitch,
                        size_t(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        t->name_ = path;
    }
    SDL_FreeSurface(rgba);
    return t;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const unsigned char* p = &rgba_[(size_t(y) * width_ + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    unsigned char* p = &rgba_[(size_t(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    version_++;
}

SDL_Texture* Texture::GetSDLTexture(SDL_Renderer* renderer) {
    Uploaded& up = uploaded_[renderer];
    if (!up.texture) {
        up.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       width_, height_);
        if (!up.texture) {
            if (up.version != ~0u)
                Log::Error("Texture: SDL could not make '" + name_ + "' (" + SDL_GetError() + ")");
            // Marks the failure as logged: later calls try again but stay silent until a creation
            // succeeds.
            up.version = ~0u;
            return nullptr;
        }
        // version_ starts at 1, so 0 forces the first upload below.
        up.version = 0;
    }
    if (up.version != version_) {
        SDL_UpdateTexture(up.texture, nullptr, rgba_.data(), width_ * 4);
        up.version = version_;
    }
    // Set on each call because filterMode is public and changes without touching version_.
    SDL_SetTextureScaleMode(
        up.texture, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return up.texture;
}

void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
    for (Texture* t : LiveTextures()) {
        auto it = t->uploaded_.find(renderer);
        if (it == t->uploaded_.end()) continue;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        // A leftover entry would hand a destroyed texture to a later renderer created at the same
        // address.
        t->uploaded_.erase(it);
    }
}

}  // namespace engine
