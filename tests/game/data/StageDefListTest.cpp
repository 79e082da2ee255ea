// The order of play: the catalogue, the endless mapping past stage 150, and
// VRandom's private sequence.
#include "game/data/StageDefList.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/data/VRandom.h"

using game::StageDefList;
using game::VRandom;

TEST(DataStageDefList, CatalogueEntries) {
    EXPECT_EQ(StageDefList::GetStageNum(), 150);
    EXPECT_EQ(StageDefList::CalcIndex(0), 0);
    EXPECT_EQ(StageDefList::CalcIndex(149), 149);
    EXPECT_EQ(StageDefList::GetStageMapName(0), "HA001");
    EXPECT_EQ(StageDefList::GetStageMapName(7), "MA014");
    EXPECT_EQ(StageDefList::GetStageWaterLength(7), 5);
    EXPECT_EQ(StageDefList::GetStageMapName(29), "BONUS03");
    EXPECT_EQ(StageDefList::GetStageWaterLength(29), 2);
    EXPECT_EQ(StageDefList::GetStageMapName(126), "HA101");
    EXPECT_EQ(StageDefList::GetStageWaterLength(126), 9);
    EXPECT_EQ(StageDefList::GetStageMapName(149), "BONUS04");
    // The range runs well past the 150 entries, so the time must also hold for indices that are
    // mapped back.
    for (int i = 0; i < 400; ++i) EXPECT_EQ(StageDefList::GetStageTimeCount(i), 30) << i;

    StageDefList::InitList();
    // The two lists split the catalogue: 15 + 135 = 150.
    ASSERT_EQ(StageDefList::boss_list.size(), 15u);
    EXPECT_EQ(StageDefList::noboss_list.size(), 135u);
    // Indices count from zero, so the boss entries run 9, 19, ... up to 14 * 10 + 9 = 149.
    for (size_t k = 0; k < 15; ++k) EXPECT_EQ(StageDefList::boss_list[k], int(k) * 10 + 9);
}

TEST(DataStageDefList, PastTheCatalogueBonusEveryTenthAndAFixedShuffleOtherwise) {
    std::set<int> played;
    // These 1050 indices include 105 tenth stages, which leaves 945 shuffled ones to collect in
    // the set.
    for (int idx = 150; idx < 1200; ++idx) {
        const int c = StageDefList::CalcIndex(idx);
        ASSERT_GE(c, 0);
        ASSERT_LT(c, 150);
        EXPECT_EQ(StageDefList::CalcIndex(c), c);  // results feed back into the getters
        // For 159, 160 % 10 is 0, so it is a bonus stage. Past the catalogue each of these plays
        // entry 149 and does not rotate through the boss list.
        if ((idx + 1) % 10 == 0) {
            EXPECT_EQ(c, 149) << idx;
        } else {
            // The getter is given the raw index, past the catalogue, and does the mapping itself.
            EXPECT_FALSE(StageDefList::IsBossMapName(StageDefList::GetStageMapName(idx))) << idx;
            played.insert(c);
        }
    }
    // The shuffle reaches a good share of the ordinary maps, not one or two.
    EXPECT_GT(played.size(), 100u);

    // The same index always plays the same map, whatever ran in between.
    const int first = StageDefList::CalcIndex(150);
    // Reseeding the global generator and drawing from it would change the result if the shuffle
    // used that generator.
    engine::Random::Global().Seed(99);
    engine::Random::Global().Range(0, 100);
    EXPECT_EQ(StageDefList::CalcIndex(150), first);
    EXPECT_EQ(StageDefList::CalcIndex(159), 149);
    EXPECT_EQ(StageDefList::CalcIndex(169), 149);
}

TEST(DataStageDefList, BossMapNamePattern) {
    EXPECT_TRUE(StageDefList::IsBossMapName("BONUS01"));
    // The pattern is a "B" followed by at least one more character, so "Bx" matches and a lone "B"
    // does not.
    EXPECT_TRUE(StageDefList::IsBossMapName("Bx"));
    EXPECT_FALSE(StageDefList::IsBossMapName("B"));
    EXPECT_FALSE(StageDefList::IsBossMapName("HA001"));
    EXPECT_FALSE(StageDefList::IsBossMapName(""));
}

TEST(DataVRandom, OwnSequenceLeavesTheGlobalOneAlone) {
    auto& global = engine::Random::Global();
    global.Seed(7);
    const int a1 = global.Range(0, 1000000);
    const int a2 = global.Range(0, 1000000);

    // The same seed is replayed with five VRandom draws between the two global ones. If they
    // shared state, b2 would no longer be the second draw after the seed and would differ from a2.
    global.Seed(7);
    const int b1 = global.Range(0, 1000000);
    VRandom v(3449);
    for (int i = 0; i < 5; ++i) v.Range(0, 1000000);
    const int b2 = global.Range(0, 1000000);
    EXPECT_EQ(a1, b1);
    EXPECT_EQ(a2, b2);

    VRandom x(12), y(12);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(x.Range(0, 1000), y.Range(0, 1000));
    // Equal bounds are a valid range and give that bound.
    EXPECT_EQ(x.Range(5, 5), 5);
    // After all those draws, setting the seed again must restore exactly the state of a newly
    // built generator.
    x.setSeed(12);
    VRandom z(12);
    EXPECT_EQ(x.state, z.state);
}
