/*
 * Sets two texts counting from one start call and runs its own clock beside them, so onEnd fires
 * once delaySec + needSec have passed. onEnd has to be set again for each run, since both
 * finishing and stopping clear it.
 */
#include "game/ui/NormalStageCoinAnimation.h"

#include <cmath>

#include <utility>

#include "engine/core/Time.h"

namespace game {

void NormalStageCoinAnimation::Awake() {
    if (waterGunText) waterGunText->Format = "×{0}";
    if (coinText) coinText->Format = "+{0}";
}

void NormalStageCoinAnimation::StartAnimation(int remainWater, int maxWater, int cartridgeLength,
                                              int sumCoin, int minCoin) {
    StartAnimationWithDelay(remainWater, maxWater, cartridgeLength, sumCoin, minCoin,
                            defaultDelaySec);
}

void NormalStageCoinAnimation::StartAnimationWithDelay(int remainWater, int maxWater,
                                                       int cartridgeLength, int sumCoin,
                                                       int minCoin, float delay) {
    delaySec = delay;
    sec = 0.0f;
    enableAnimation = true;
    // With 50 of 100 water left and cartridgeLength 3 this is 1.5, which becomes 2 below:
    // nearbyint rounds halves to even by default.
    const double guns =
        maxWater > 0 ? double(remainWater) / double(maxWater) * double(cartridgeLength) : 0.0;
    if (waterGunText) waterGunText->Set(int(std::nearbyint(guns)), 0, needSec, delaySec);
    if (coinText) coinText->Set(minCoin, sumCoin, needSec, delaySec);
}

void NormalStageCoinAnimation::StopAnimation() {
    sec = 0.0f;
    onEnd = nullptr;
    if (enableAnimation) {
        if (waterGunText) waterGunText->Skip();
        if (coinText) coinText->Skip();
    }
    enableAnimation = false;
}

void NormalStageCoinAnimation::Update() {
    if (!enableAnimation) return;
    sec += engine::Time::DeltaTime();
    if (sec < needSec + delaySec) return;
    enableAnimation = false;
    // Taken out before it runs, so a callback that sets a new onEnd and restarts keeps it.
    if (auto end = std::exchange(onEnd, nullptr)) end();
}

}  // namespace game
