#include "game/stage/map/BeltConveyor.h"

#include <cmath>

namespace game {

void BeltConveyor::OnChangeSpeed(float /*before*/, float after) {
    // A belt turned round at the same speed plays at the same rate: only a
    // real change of rate is written, so the animator isn't poked needlessly.
    const float rate = std::abs(after) * animationScale;
    if (std::abs(lastAnimationSpeed - rate) <= 0.001f) return;
    lastAnimationSpeed = rate;
    if (animator) animator->SetFloat(AnimationSpeedHash, rate);
}

}  // namespace game
