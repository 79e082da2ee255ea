#pragma once
// Pictures of frames: reading back what a renderer drew, saving PNGs, and
// drawing a scene in-process onto a surface with SDL's software renderer (the
// same path as headless screenshots, so tests see the pixels a run would).
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Scene;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The renderer's current output as a 32-bit ARGB surface; null on failure.
SurfacePtr ReadPixels(SDL_Renderer* renderer);
// Writes a PNG through a temporary file beside it, so a reader never sees half
// a picture. False, with a reason in error, on failure.
bool SavePNG(SDL_Surface* surface, const std::string& path, std::string* error = nullptr);
// ReadPixels + SavePNG, logging failures.
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path);

// Draws the scene (DrawFrame: cameras then passes) at width x height with the
// software renderer. Null when the size is bad or SDL fails (logged).
SurfacePtr RenderToSurface(Scene& scene, int width, int height);

// Colour of one pixel as 0xAARRGGBB (0 outside the surface).
unsigned ReadPixel(SDL_Surface* surface, int x, int y);

}  // namespace engine
