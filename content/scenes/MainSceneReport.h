#pragma once
// The main scene's keys of the state report: layers, boot, title, save, ads, stage.
//
// "stage": {"state" (LayerStage's eState by name), "index" (0-based), "map",
// "boss", "max_water", "remain_water", "current_water", "drops" (live drops),
// "enemies" (one entry per enemy record, in order: {"kind", "state",
// "dead_type", "x", "y"}, null for an empty slot), "dead", "win", "lose",
// "time" (seconds of play on the stage), "lose_count"}
#include "engine/core/Scene.h"

namespace content {

void RegisterMainSceneReport(engine::Scene& scene);

}  // namespace content
