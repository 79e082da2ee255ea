#pragma once
// SoundSEBullet: the water gun's effect player, so the stream of drops never
// cuts off other effects (and the won stage's count-up jingle plays here).
#include "game/sound/SoundSEBase.h"

namespace game {

class SoundSEBullet : public SoundSEBase {};

}  // namespace game
