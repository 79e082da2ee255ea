#pragma once
// The splash at the gun's nozzle while water leaves it: a looping spray of
// small drops along the effect node's local +x, which the splash updater
// turns along the shot.
#include "engine/core/Node.h"

namespace content {

engine::Node* BuildSplashEffect(engine::Node* parent);

}  // namespace content
