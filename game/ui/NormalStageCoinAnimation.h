#pragma once
// NormalStageCoinAnimation: the win panel's count-up on an ordinary stage.
// After delaySec the guns left over count down to 0 while the points count up
// to the pay-out, both over needSec; then onEnd runs once. Stopping jumps both
// counters to their targets and drops onEnd.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/DelayIntText.h"

namespace game {

class NormalStageCoinAnimation : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

    // The guns counted are remainWater / maxWater x cartridgeLength, to the nearest.
    void StartAnimation(int remainWater, int maxWater, int cartridgeLength, int sumCoin,
                        int minCoin);
    void StartAnimationWithDelay(int remainWater, int maxWater, int cartridgeLength, int sumCoin,
                                 int minCoin, float delay);
    void StopAnimation();
    float needSumSec() const { return needSec + delaySec; }

    engine::Handle<DelayIntText> waterGunText;
    engine::Handle<DelayIntText> coinText;
    int animationRemainWater = 0;
    bool enableAnimation = false;
    float defaultDelaySec = 2.0f;
    float delaySec = 2.0f;
    float needSec = 1.0f;
    float sec = 0.0f;
    std::function<void()> onEnd;
};

}  // namespace game
