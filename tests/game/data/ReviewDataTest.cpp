// The review flag: stored as 1 among zero decoys, loaded across a restart.
#include "game/data/ReviewData.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/core/Scene.h"
#include "game/data/DecoyArray.h"

using game::ReviewData;

namespace {
class DataReviewDataTest : public datatest::DataFolderTest {};
}  // namespace

TEST_F(DataReviewDataTest, FlagAndItsZeroDecoysSurviveARestart) {
    engine::Scene scene{"review-data"};
    auto* first = scene.CreateRoot("SystemCore")->AddComponent<ReviewData>();
    first->LoadCurrent();
    EXPECT_FALSE(first->is_reviewed);
    first->Reviewed();

    auto values = game::DecoyArray::FromFileText(ReadRaw("khtmbgy"), "p");
    ASSERT_TRUE(values);
    for (size_t k = 1; k < 10; ++k) EXPECT_EQ((*values)[k], k == size_t((*values)[0]) ? 1 : 0);

    // A restart: the flag is read when the component wakes.
    auto* second = scene.CreateRoot("SystemCore2")->AddComponent<ReviewData>();
    EXPECT_TRUE(second->is_reviewed);
    second->is_reviewed = false;
    second->Save();
    auto* third = scene.CreateRoot("SystemCore3")->AddComponent<ReviewData>();
    third->LoadCurrent();
    EXPECT_FALSE(third->is_reviewed);
}
