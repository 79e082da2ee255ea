/*
 * Runs a single counting phase and reports its end. StartAnimation hands the labels their ranges,
 * Update only keeps the clock for onEnd, and StopAnimation lands the labels if the count is still
 * running. Whether the perfect row shows is settled at the start.
 */
#include "game/ui/BonusStageCoinUpAnimation.h"

#include <utility>

#include "engine/core/Time.h"

namespace game {

void BonusStageCoinUpAnimation::Awake() {
    if (killedPienCountText) killedPienCountText->Format = "×{0}";
    if (coinText) coinText->Format = "+{0}";
    if (perfectText) perfectText->Format = "+{0}";
}

void BonusStageCoinUpAnimation::StartAnimation(int sumCoinValue, int minCoin, bool isPerfect,
                                               int sumPerfectValue, int minPerfect) {
    enableAnimation = true;
    sec = 0.0f;
    sumPerfect = sumPerfectValue;
    sumCoin = sumCoinValue;
    this->isPerfect = isPerfect;
    if (perfectObject) perfectObject->SetActive(isPerfect);
    if (isPerfect && perfectText) perfectText->Set(minPerfect, sumPerfect, needSec, delaySec);
    if (coinText) coinText->Set(minCoin, sumCoin, needSec, delaySec);
    if (killedPienCountText) killedPienCountText->SetNoTime(0);
}

void BonusStageCoinUpAnimation::StopAnimation() {
    sec = 0.0f;
    onEnd = nullptr;
    if (enableAnimation) {
        if (perfectObject) perfectObject->SetActive(isPerfect);
        if (coinText) coinText->SetNoTime(sumCoin);
        if (killedPienCountText) killedPienCountText->Skip();
        if (perfectText) perfectText->SetNoTime(sumPerfect);
    }
    enableAnimation = false;
}

void BonusStageCoinUpAnimation::Update() {
    if (!enableAnimation) return;
    sec += engine::Time::DeltaTime();
    // With the defaults the end comes at 1.0 + 0.1 = 1.1 s.
    if (sec < needSec + delaySec) return;
    enableAnimation = false;
    // The flag is dropped and onEnd emptied before the call, so the callback may start another
    // count.
    if (auto end = std::exchange(onEnd, nullptr)) end();
}

}  // namespace game
