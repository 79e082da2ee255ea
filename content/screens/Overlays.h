#pragma once
// The overlays of the main scene: the app's black screen (a child of the
// root), the input blocker and the quit confirmation (registered roots).
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace content {

engine::Node* BuildBlackScreen(engine::Node* app);
engine::Node* BuildInputBlocker(engine::Scene& scene);
engine::Node* BuildGameEndConfirm(engine::Scene& scene);

}  // namespace content
