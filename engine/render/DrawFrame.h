#pragma once
// Drawing a frame: every camera of the scene in its order, then the passes
// registered here in their order (the UI canvases draw in such a pass).
// Both backends call DrawFrame with their SDL_Renderer.
#include <functional>
#include <string>

struct SDL_Renderer;

namespace engine {

class Scene;

using DrawPass = std::function<void(SDL_Renderer*, Scene&)>;

// Adds or replaces the pass of that name. Lower orders draw first.
void RegisterDrawPass(const std::string& name, int order, DrawPass pass);
void DrawFrame(SDL_Renderer* renderer, Scene& scene);

}  // namespace engine
