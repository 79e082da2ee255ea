#pragma once
// Drawing a frame: every enabled camera of the scene in its order (see
// Camera), then the passes registered here in their order (the UI canvases
// draw in such a pass). Both backends call DrawFrame with their SDL_Renderer;
// what is drawn depends only on the scene and the renderer's output size.
#include <functional>
#include <string>

struct SDL_Renderer;

namespace engine {

class Camera;
class Scene;

using DrawPass = std::function<void(SDL_Renderer*, Scene&)>;

// Adds or replaces the pass of that name. Lower orders draw first.
void RegisterDrawPass(const std::string& name, int order, DrawPass pass);
void DrawFrame(SDL_Renderer* renderer, Scene& scene);
// One camera's view into its viewport (DrawFrame calls it for each camera).
void DrawCamera(SDL_Renderer* renderer, Scene& scene, const Camera& camera);

}  // namespace engine
