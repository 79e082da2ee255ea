#pragma once
// The main scene and the two small scenes that end the app.
#include "engine/core/Scene.h"

namespace content {

constexpr const char* kMainScene = "main";

// The root "App" with Startup and its layers, the registered "SystemCore" with
// the managers, and the other registered nodes.
void BuildMainScene(engine::Scene& scene);
// Registers every scene the game has with the scene manager.
void RegisterScenes();

}  // namespace content
