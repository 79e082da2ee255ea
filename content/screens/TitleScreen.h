#pragma once
// The title layer: its screen (points, start prompt, skin and reset buttons,
// the reset popup, the title's own black cover) under "TitleUI".
#include "engine/core/Node.h"

namespace content {

// Builds "LayerTitle" below the app root.
engine::Node* BuildTitleLayer(engine::Node* app);

}  // namespace content
