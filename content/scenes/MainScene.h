#pragma once
// The main scene: the root "App" and, below it, the layers of the game.
#include "engine/core/Scene.h"

namespace content {

constexpr const char* kMainScene = "main";

void BuildMainScene(engine::Scene& scene);
// Registers every scene the game has with the scene manager.
void RegisterScenes();

}  // namespace content
