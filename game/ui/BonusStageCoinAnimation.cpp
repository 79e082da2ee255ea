/*
 * Times the two counting phases while the DelayIntText labels do the counting in their own Update.
 * StartAnimation stores the targets and starts phase one, Update opens phase two and fires onEnd,
 * and StopAnimation jumps to the final values. Set onEnd after any StopAnimation, which clears it.
 */
#include "game/ui/BonusStageCoinAnimation.h"

#include <utility>

#include "engine/core/Time.h"

namespace game {

void BonusStageCoinAnimation::Awake() {
    if (killedPienCountText) killedPienCountText->Format = "×{0}";
    if (coinText) coinText->Format = "+{0}";
    if (perfectText) perfectText->Format = "+{0}";
}

void BonusStageCoinAnimation::StartAnimation(int sumCoin, int minCoin, int killCount, bool perfect,
                                             int sumCoinWithPerfect, int perfectCoinValue) {
    phase1SumCoin = sumCoin;
    isPerfect = perfect;
    sumPerfectWithCoin = sumCoinWithPerfect;
    perfectCoin = perfectCoinValue;
    sec = 0.0f;
    enableAnimation = true;
    if (perfectObject) perfectObject->SetActive(false);
    if (coinText) coinText->Set(minCoin, sumCoin, phase1NeedSec, delaySec);
    if (killedPienCountText) killedPienCountText->Set(killCount, 0, phase1NeedSec, delaySec);
}

void BonusStageCoinAnimation::StopAnimation() {
    sec = 0.0f;
    onEnd = nullptr;
    if (enableAnimation) {
        // The perfect row only where it pays: stopped early, a stage that
        // wasn't perfect keeps it hidden.
        if (perfectObject) perfectObject->SetActive(isPerfect);
        if (coinText) coinText->SetNoTime(sumPerfectWithCoin);
        if (killedPienCountText) killedPienCountText->Skip();
        if (perfectText) perfectText->SetNoTime(perfectCoin);
    }
    enableAnimation = false;
}

void BonusStageCoinAnimation::Update() {
    if (!enableAnimation) return;
    sec += engine::Time::DeltaTime();
    // The row's own active flag is the latch that starts phase two only once; StartAnimation hides
    // the row to rearm it. With the defaults it opens at 2 + 1 + 1 = 4 s.
    if (isPerfect && sec >= delaySec + phase1NeedSec + delay2Sec && perfectObject &&
        !perfectObject->ActiveSelf()) {
        perfectObject->SetActive(true);
        if (perfectText) perfectText->Set(0, perfectCoin, phase2NeedSec, 0.0f);
        if (coinText) coinText->Set(phase1SumCoin, sumPerfectWithCoin, phase2NeedSec, 0.0f);
    }
    if (sec < SumNeedSumSec()) return;
    enableAnimation = false;
    // onEnd is emptied before it runs, so the callback may start a new animation and set a new
    // onEnd without losing either.
    if (auto end = std::exchange(onEnd, nullptr)) end();
}

}  // namespace game
