#pragma once
// SoundSEFoot: the second effect player: footsteps, the opening event's
// sounds, the bonus stage's all-killed cheer.
#include "game/sound/SoundSEBase.h"

namespace game {

class SoundSEFoot : public SoundSEBase {
  public:
    // "se_foot_1" .. "se_foot_5", drawn uniformly from the global generator.
    void PlayFoot();
};

}  // namespace game
