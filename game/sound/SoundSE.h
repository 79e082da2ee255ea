#pragma once
// SoundSE: the general effect player (buttons, hazards, enemy deaths). The
// manager plays a name on it at most once per frame.
#include "game/sound/SoundSEBase.h"

namespace game {

class SoundSE : public SoundSEBase {};

}  // namespace game
