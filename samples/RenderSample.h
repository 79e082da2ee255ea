#pragma once
// The render sample (--sample render): blocks, spikes, balloons, coins and two
// mirrored figures, a water arc, a splash and a flame, seen through the main
// camera and a picture-in-picture camera. Tests compare its screenshot with a
// committed reference, so change it together with that picture.
namespace engine {

class Scene;

void BuildRenderSample(Scene& scene);
// Registers it as the sample "render".
void RegisterRenderSample();

}  // namespace engine
