#pragma once
// Texture: a picture in memory (RGBA, row 0 at the top, as image files are)
// that renderers draw. The GPU-side SDL_Texture is made lazily, once per
// SDL_Renderer that draws it, and refreshed after the pixels change.
//
// Textures are shared by pointer between materials, sprites and the UI. Main
// thread only.
//
// SDL 2.26's software renderer (headless screenshots) samples very small
// textures about a texel off: a 2 x 2 picture can come out as its first texel.
// Pictures of 8 pixels or more on a side draw as expected.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Color.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture {
  public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG (or anything SDL_image reads). Null, with a log line, on failure.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // w * h * 4 bytes of straight RGBA, row 0 at the top. Null on bad sizes.
    static std::shared_ptr<Texture> FromRGBA(int width, int height, const unsigned char* rgba);
    // A texture of one colour, to paint with SetPixel.
    static std::shared_ptr<Texture> Create(int width, int height,
                                           const Color& fill = Color::Clear());

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    FilterMode filterMode = FilterMode::Bilinear;

    // (x, y) with y = 0 the top row; out-of-range reads transparent black and
    // writes are ignored. Writes show on the next draw.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);

    // The SDL_Texture for this renderer, made or refreshed on demand; null if
    // SDL can't make one (logged once).
    SDL_Texture* GetSDLTexture(SDL_Renderer* renderer);

    // Frees every SDL_Texture made for this renderer. A backend calls this
    // before it destroys its renderer (SDL frees them with it).
    static void ReleaseRenderer(SDL_Renderer* renderer);

  private:
    Texture(int width, int height);

    int width_ = 0;
    int height_ = 0;
    std::string name_;
    std::vector<unsigned char> rgba_;
    unsigned version_ = 1;
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
    };
    std::unordered_map<SDL_Renderer*, Uploaded> uploaded_;
};

}  // namespace engine
