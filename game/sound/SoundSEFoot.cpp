/*
 * Turns a footstep request into a random name that SoundSEBase plays.
 */
#include "game/sound/SoundSEFoot.h"

#include "engine/core/Random.h"

namespace game {

void SoundSEFoot::PlayFoot() {
    int n = engine::Random::Global().Range(1, 6);  // [1, 6)
    PlaySE("se_foot_" + std::to_string(n));
}

}  // namespace game
