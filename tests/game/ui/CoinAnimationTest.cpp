// The win panel's three count-ups: their timing, the guns and kills counted
// down, the perfect row, and an onEnd that runs once at the end and never
// after a stop.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/BonusStageCoinAnimation.h"
#include "game/ui/BonusStageCoinUpAnimation.h"
#include "game/ui/NormalStageCoinAnimation.h"
#include "support/SceneFrame.h"

namespace {

struct Panel {
    engine::Scene scene{"coin-animations"};
    engine::Node* canvas = nullptr;
    engine::Node* perfectRow = nullptr;
    Panel() {
        // Game time is global, so each Panel starts it over; otherwise a second Panel in one test
        // would begin at the time the first had reached.
        engine::Time::Reset();
        canvas = engine::UiFactory::CreateCanvas(scene, "Canvas");
        perfectRow = engine::UiFactory::CreateRect(canvas, "PerfectRow")->GetNode();
    }
    // No Format is set here, so the "×" and "+" that the tests expect in front of the numbers are
    // not Panel's doing.
    game::DelayIntText* Counter(const char* name) {
        engine::Text* t = engine::UiFactory::CreateText(canvas, name, "", 40);
        return t->GetNode()->AddComponent<game::DelayIntText>();
    }
    std::string Text(game::DelayIntText* c) { return c->valueText->text; }
    void For(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
        // number loses none: 1.9 s is 114 frames, 0.15 s is 9.
        for (int i = 0, n = int(seconds * 60.0 + 0.5); i < n; ++i)
            testsupport::RunSceneFrame(scene, 1.0 / 60.0);
    }
};

}  // namespace

TEST(CoinAnimationTest, AnOrdinaryWinCountsTheGunsLeftDownAndThePointsUpAfterTwoSeconds) {
    Panel p;
    auto* guns = p.Counter("Guns");
    auto* coins = p.Counter("Coins");
    auto* anim = p.canvas->AddComponent<game::NormalStageCoinAnimation>();
    anim->waterGunText = guns;
    anim->coinText = coins;
    anim->Awake();
    int ends = 0;
    anim->onEnd = [&] { ++ends; };
    // 2 of 5 guns left over: 200 of 500 drops.
    anim->StartAnimation(200, 500, 5, 150, 50);
    // 500 drops in 5 guns make 100 a gun, so 200 drops read "×2". At 1.9 s both counters must
    // still hold their starts, the coins at 50.
    p.For(1.9);
    EXPECT_EQ(p.Text(guns), "×2");
    EXPECT_EQ(p.Text(coins), "+50");
    EXPECT_EQ(ends, 0);
    p.For(1.2);
    EXPECT_EQ(p.Text(guns), "×0");
    EXPECT_EQ(p.Text(coins), "+150");
    EXPECT_EQ(ends, 1);
    // One more second shows that onEnd does not run again on later frames.
    p.For(1.0);
    EXPECT_EQ(ends, 1);

    // Stopped while running: the counters land, onEnd is dropped.
    anim->onEnd = [&] { ++ends; };
    anim->StartAnimationWithDelay(0, 500, 5, 1500, 150, 0.1f);
    p.For(0.3);
    // Only 0.3 s in, the coins must jump to the target of 1500 at once, with no further frame run.
    anim->StopAnimation();
    EXPECT_EQ(p.Text(coins), "+1500");
    // The count of 1 is left from the first run; two more seconds would raise it if the stopped
    // run still reached its end.
    p.For(2.0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(anim->onEnd);
}

TEST(CoinAnimationTest, ABonusWinCountsKillsIntoPointsAndAPerfectOneAddsItsRowAfterAPause) {
    for (bool perfect : {false, true}) {
        Panel p;
        auto* kills = p.Counter("Kills");
        auto* coins = p.Counter("Coins");
        auto* bonus = p.Counter("Perfect");
        auto* anim = p.canvas->AddComponent<game::BonusStageCoinAnimation>();
        anim->killedPienCountText = kills;
        anim->coinText = coins;
        anim->perfectObject = p.perfectRow;
        anim->perfectText = bonus;
        anim->Awake();
        int ends = 0;
        anim->onEnd = [&] { ++ends; };
        // 50 + 5 * 20 gives 150 points. A perfect win adds 500 for 650, and otherwise both sums
        // are 150, so the last coin check serves both cases.
        const int kills5 = 5, sum = 50 + 5 * 20, sumPerfect = sum + (perfect ? 500 : 0);
        anim->StartAnimation(sum, 50, kills5, perfect, sumPerfect, perfect ? 500 : 0);
        // The row must be hidden straight after the start, in the perfect run too, since it may
        // only appear after the pause.
        EXPECT_FALSE(p.perfectRow->ActiveSelf());
        p.For(3.05);
        EXPECT_EQ(p.Text(kills), "×0");
        EXPECT_EQ(p.Text(coins), "+" + std::to_string(sum));
        EXPECT_EQ(ends, perfect ? 0 : 1) << perfect;  // 3 s, or 5 s when perfect
        // This brings the time to about 4.05 s, when the row is up in a perfect win but its onEnd
        // is still to come.
        p.For(1.0);
        EXPECT_EQ(p.perfectRow->ActiveSelf(), perfect);
        p.For(1.05);
        EXPECT_EQ(p.Text(coins), "+" + std::to_string(sumPerfect));
        if (perfect) EXPECT_EQ(p.Text(bonus), "+500");
        EXPECT_EQ(ends, 1) << perfect;
    }
}

TEST(CoinAnimationTest, TheBonusCoinUpClearsTheKillsAndCountsToTheMultipliedSums) {
    Panel p;
    auto* kills = p.Counter("Kills");
    auto* coins = p.Counter("Coins");
    auto* bonus = p.Counter("Perfect");
    auto* anim = p.canvas->AddComponent<game::BonusStageCoinUpAnimation>();
    anim->killedPienCountText = kills;
    anim->coinText = coins;
    anim->perfectObject = p.perfectRow;
    anim->perfectText = bonus;
    anim->Awake();
    int ends = 0;
    anim->onEnd = [&] { ++ends; };
    // Both targets are three times their second figure: 3900 from 1300 and 1500 from 500. The
    // counters must land on the larger ones.
    anim->StartAnimation(3900, 1300, true, 1500, 500);
    // No frame has run yet, so StartAnimation itself has to clear the kills and show the row.
    EXPECT_EQ(p.Text(kills), "×0");
    EXPECT_TRUE(p.perfectRow->ActiveSelf());
    // The end must fall between 1.0 s and 1.15 s, that is, after frame 60 and by frame 69.
    p.For(1.0);
    EXPECT_EQ(ends, 0);
    p.For(0.15);
    EXPECT_EQ(p.Text(coins), "+3900");
    EXPECT_EQ(p.Text(bonus), "+1500");
    EXPECT_EQ(ends, 1);
}
