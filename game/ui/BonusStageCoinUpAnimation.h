#pragma once
// BonusStageCoinUpAnimation: the bonus stage's count-up after a rewarded
// coin-up: the kill counter goes to 0 at once, and after delaySec the points
// (and, on a perfect stage, the perfect bonus) count up to their multiplied
// values over needSec. Then onEnd runs once; stopping lands the counters and
// drops onEnd.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/ui/DelayIntText.h"

namespace game {

class BonusStageCoinUpAnimation : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

    void StartAnimation(int sumCoin, int minCoin, bool isPerfect, int sumPerfect, int minPerfect);
    void StopAnimation();
    float sumSec() const { return needSec + delaySec; }

    engine::Handle<DelayIntText> killedPienCountText;
    engine::Handle<DelayIntText> coinText;
    engine::Handle<engine::Node> perfectObject;
    engine::Handle<DelayIntText> perfectText;
    float delaySec = 0.1f;
    float needSec = 1.0f;
    float sec = 0.0f;
    std::function<void()> onEnd;
    bool enableAnimation = false;
    int sumPerfect = 0;
    int sumCoin = 0;
    bool isPerfect = false;
};

}  // namespace game
