// Points: adding and spending with their limits, each saved at once.
#include "game/data/PointData.h"

#include <gtest/gtest.h>

#include <climits>

#include "DataTestSupport.h"
#include "engine/core/Scene.h"

using game::PointData;

namespace {

// Every component in these tests comes from one scene and shares one data folder, so the file is
// what links them.
class DataPointDataTest : public datatest::DataFolderTest {
  protected:
    // Adds a new component on each call and loads it from disk, so a second call stands for a
    // restart and shows only what was written.
    PointData* Fresh() {
        auto* p = scene.CreateRoot("SystemCore")->AddComponent<PointData>();
        p->LoadCurrent();
        return p;
    }
    engine::Scene scene{"point-data"};
};

}  // namespace

TEST_F(DataPointDataTest, AddAndSubClampAndSave) {
    struct Case {
        int start;
        bool add;
        int amount;
        int expected;
    };
    // Amounts count by size alone, and totals end at 0 or INT_MAX: 120 less 500 gives 0. A
    // negative balance counts as 0 before adding, so -50 plus 10 gives 10, not -40.
    const Case cases[] = {
        {0, true, 30, 30},
        {0, true, -30, 30},  // the sign is ignored
        {-50, true, 10, 10},
        {INT_MAX - 5, true, 100, INT_MAX},
        {100, true, INT_MIN, INT_MAX},  // |INT_MIN| without overflow, clamped
        {120, false, 500, 0},
        {120, false, -20, 100},
        {-50, false, 10, 0},
    };
    for (const auto& c : cases) {
        PointData* p = Fresh();
        p->current_point = c.start;
        if (c.add)
            p->AddPoint(c.amount);
        else
            p->SubPoint(c.amount);
        EXPECT_EQ(p->current_point, c.expected) << c.start << (c.add ? " + " : " - ") << c.amount;
        EXPECT_EQ(Fresh()->current_point, c.expected);  // saved at once
    }
}

TEST_F(DataPointDataTest, FirstStartAndClear) {
    PointData* p = Fresh();
    EXPECT_EQ(p->current_point, 0);
    p->AddPoint(250);
    p->ClearPoint();  // without writing
    EXPECT_EQ(p->current_point, 0);
    EXPECT_EQ(Fresh()->current_point, 250);
    // Only this write makes the cleared value reach the next start.
    p->SavePoint();
    EXPECT_EQ(Fresh()->current_point, 0);
}
