#pragma once
// SeInfo: one entry of an effect player's list, the name callers use, its
// volume and its clip.
#include <string>

#include "engine/audio/AudioClip.h"

namespace game {

struct SeInfo {
    std::string name;
    float vol = 1.0f;  // 0..1
    engine::AudioClipRef clip;
};

}  // namespace game
