#pragma once
// "UpdateScene" (a newer version is required) and "ErrorScene" (a download
// failed): one screen each, whose only button ends the app.
#include "engine/core/Scene.h"

namespace content {

void BuildUpdateScene(engine::Scene& scene);
void BuildErrorScene(engine::Scene& scene);

}  // namespace content
