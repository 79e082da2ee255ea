#pragma once
// EffectSelfDestroy: removes a one-shot effect (the bomb's blast) from the
// scene once its particle systems below it have finished, and at the latest
// after maxLifetime seconds of game time, so blasts never pile up in a stage.
#include "engine/core/Component.h"

namespace game {

class EffectSelfDestroy : public engine::Component {
  public:
    void Update() override;

    // Kept at least this long, whatever the particles do.
    float minLifetime = 0.3f;
    float maxLifetime = 3.0f;

  private:
    float age_ = 0.0f;
};

}  // namespace game
