// What a won stage pays: the stage points, a share per shot not fired or per
// bonus kill, the perfect bonus, the ad multiplier rounded half to even, and
// sums that hold at the int range whatever the downloaded settings say.
#include "game/stage/StagePoints.h"

#include <gtest/gtest.h>

#include <climits>

using game::StagePoints;

namespace {

// Settings that can be checked by hand: 50 for the stage, 50 per unfired shot or bonus kill, 1000
// for a perfect, times 10 with the ad. remainWater counts hundredths of a shot, so Ordinary(200)
// has two shots left: 50 + 2 x 50 = 150, or 1500 with the ad.
StagePoints Ordinary(int remainWater) {
    StagePoints p;
    p.stage_point = 50;
    p.one_guage_point = 50;
    p.one_bonus_point = 50;
    p.perfect_point = 1000;
    p.ad_bonus_mag = 10.0f;
    p.remainWater = remainWater;
    return p;
}

// Starts from Ordinary(0), so no water share can mix with the kills. Bonus(5, 5) pays 50 + 5 x 50
// + 1000 = 1300; Bonus(3, 5) misses the perfect and pays 200.
StagePoints Bonus(int kills, int spawned) {
    StagePoints p = Ordinary(0);
    p.bonusStage = true;
    p.deadCount = kills;
    p.bonusSpawnMax = spawned;
    return p;
}

}  // namespace

TEST(StagePointsTest, PayOutsOfOrdinaryAndBonusStages) {
    const struct {
        const char* what;
        StagePoints points;
        int addCount, add, perfect, noBonus, bonus;
        bool isPerfect;
    } cases[] = {
        {"3 shots, 1 fired", Ordinary(200), 2, 100, 0, 150, 1500, false},
        {"every shot fired", Ordinary(0), 0, 0, 0, 50, 500, false},
        {"half a shot left rounds to even 0", Ordinary(50), 0, 0, 0, 50, 500, false},
        {"one and a half shots round to even 2", Ordinary(150), 2, 100, 0, 150, 1500, false},
        {"an ordinary stage is never perfect", Ordinary(100), 1, 50, 0, 100, 1000, false},
        {"bonus, all 5 killed", Bonus(5, 5), 5, 250, 1000, 1300, 13000, true},
        {"bonus, 3 of 5 killed", Bonus(3, 5), 3, 150, 0, 200, 2000, false},
    };
    for (const auto& c : cases) {
        const StagePoints& p = c.points;
        EXPECT_EQ(p.AddPointCount(), c.addCount) << c.what;
        EXPECT_EQ(p.AddPoint(), c.add) << c.what;
        EXPECT_EQ(p.IsPerfect(), c.isPerfect) << c.what;
        EXPECT_EQ(p.PerfectPoint(), c.perfect) << c.what;
        EXPECT_EQ(p.AddPoint_WithPerfect(), c.add + c.perfect) << c.what;
        EXPECT_EQ(p.SumPointNoBonusWithOutPerfect(), 50 + c.add) << c.what;
        EXPECT_EQ(p.SumPointNoBonus(), c.noBonus) << c.what;
        EXPECT_EQ(p.SumPointBonus(), c.bonus) << c.what;
        EXPECT_EQ(p.PerfectPointBonus(), c.perfect * 10) << c.what;
        EXPECT_EQ(p.SumPoint(), c.noBonus) << c.what;
        // The case is const, so a copy takes the flag, which alone moves SumPoint() from the plain
        // sum to the multiplied one.
        StagePoints paid = p;
        paid.pointBonusEnabled = true;
        EXPECT_EQ(paid.SumPoint(), c.bonus) << c.what;
    }
}

// 1.5 and 2.5 are exact in binary, so these products are true ties; 4.5 to 4 and 2.5 to 2 are the
// rows that rounding half up would fail. INT_MAX / 2 times 10 leaves the int range, where a bare
// float-to-int cast is undefined, so the limit must apply before the conversion.
TEST(StagePointsTest, TheMultipliedSumRoundsHalfToEvenAndHoldsAtTheIntRange) {
    const struct {
        float mag;
        int stagePoint;
        int expected;
    } cases[] = {
        {1.5f, 5, 8},  // 7.5 goes to the even 8
        {1.5f, 3, 4},  // 4.5 goes to the even 4
        {1.5f, 1, 2},  // 1.5 -> 2
        {2.5f, 1, 2},  // 2.5 -> 2
        {10.0f, INT_MAX / 2, INT_MAX},
        {-10.0f, INT_MAX / 2, INT_MIN},
    };
    for (const auto& c : cases) {
        StagePoints p;
        p.ad_bonus_mag = c.mag;
        p.stage_point = c.stagePoint;
        EXPECT_EQ(p.SumPointBonus(), c.expected) << c.mag << " x " << c.stagePoint;
    }
    // Sums of huge settings saturate instead of wrapping round.
    StagePoints huge = Ordinary(300);
    // Three shots at INT_MAX overflow in AddPoint() already, and adding the stage point and
    // multiplying would each overflow again, so every step has to saturate.
    huge.stage_point = INT_MAX;
    huge.one_guage_point = INT_MAX;
    EXPECT_EQ(huge.AddPoint(), INT_MAX);
    EXPECT_EQ(huge.SumPointNoBonus(), INT_MAX);
    EXPECT_EQ(huge.SumPointBonus(), INT_MAX);
}
