#pragma once
// BonusStageCoinAnimation: the win panel's count-up on a bonus stage. After
// delaySec the kills count down to 0 while the points count up to the kill
// pay-out over phase1NeedSec; on a perfect stage, delay2Sec later the perfect
// row shows and counts its bonus up over phase2NeedSec while the points go on
// to the sum with it. Then onEnd runs once; stopping lands every counter and
// drops onEnd. With the defaults: 3 s, or 5 s when perfect.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/ui/DelayIntText.h"

namespace game {

class BonusStageCoinAnimation : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

    void StartAnimation(int sumCoin, int minCoin, int killCount, bool isPerfect,
                        int sumCoinWithPerfect, int perfectCoin);
    void StopAnimation();
    float SumNeedSumSec() const {
        return delaySec + phase1NeedSec + (isPerfect ? phase2NeedSec + delay2Sec : 0.0f);
    }

    engine::Handle<DelayIntText> killedPienCountText;
    engine::Handle<DelayIntText> coinText;
    engine::Handle<engine::Node> perfectObject;
    engine::Handle<DelayIntText> perfectText;
    float delaySec = 2.0f;
    float phase1NeedSec = 1.0f;
    float phase2NeedSec = 1.0f;
    float delay2Sec = 1.0f;
    bool enableAnimation = false;
    float sec = 0.0f;
    bool isPerfect = false;
    std::function<void()> onEnd;
    int phase1SumCoin = 0;
    int sumPerfectWithCoin = 0;
    int perfectCoin = 0;
};

}  // namespace game
