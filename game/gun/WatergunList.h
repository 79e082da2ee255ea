#pragma once
// Interface stand-in: the real header comes with the gun code.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class LayerStage;

class WatergunList : public engine::Component {
  public:
    void SetValue(int currentWater, int remainWater, int maxWater, int onceShootWater);
    engine::Handle<LayerStage> LayerStageForAutoUpdate;
    bool EnableAutoUpdate = false;
};

}  // namespace game
