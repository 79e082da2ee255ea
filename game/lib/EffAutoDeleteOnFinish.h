#pragma once
// EffAutoDeleteOnFinish: removes a one-shot effect node once every particle
// system on it and below it has finished (no emission pending or running and
// no particle left). The systems are collected when the node is first
// enabled, inactive ones included; with none the node goes on its first frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class EffAutoDeleteOnFinish : public engine::Component {
  public:
    void OnEnable() override;
    void Update() override;

    std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;

  private:
    bool collected_ = false;
};

}  // namespace game
