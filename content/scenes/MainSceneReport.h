#pragma once
// The main scene's keys of the state report: layers, boot, title, save, ads.
#include "engine/core/Scene.h"

namespace content {

void RegisterMainSceneReport(engine::Scene& scene);

}  // namespace content
