#pragma once
// PienCount: the stage's enemy counter label. On a bonus stage
// (CountKilledMode, written each frame by the stage interface) it shows the
// kills out of the stage's bonus enemies, "3 / 8"; otherwise the enemies
// still standing, "3".
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class LayerStage;

class PienCount : public engine::Component {
  public:
    void Update() override;

    bool CountKilledMode = false;
    engine::Handle<LayerStage> stage;
    engine::Handle<engine::Text> countText;
};

}  // namespace game
