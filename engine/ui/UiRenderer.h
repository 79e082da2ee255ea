#pragma once
// The "ui" draw pass: every root canvas of the scene, in sorting order, each
// graphic in tree order, through SDL_RenderGeometry. Screen pixels map to the
// renderer's logical size when it has one, else to its output size.
struct SDL_Renderer;

namespace engine {

class Scene;
class UiMesh;

void DrawCanvases(SDL_Renderer* renderer, Scene& scene);
// Submits a mesh made in screen pixels of a screen `screenHeight` tall.
void SubmitUiMesh(SDL_Renderer* renderer, const UiMesh& mesh, float scaleX, float scaleY,
                  float screenHeight);

}  // namespace engine
