// Stage switching: catalogue entries, the developer's sheet path, advancing
// with and without saving, the bonus timing and the avatar.
#include "game/stage/StageSwitcher.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/frame/GlobalObject.h"
#include "tests/game/stage/StageTestScene.h"

using stagetest::StageScene;

namespace {

std::optional<int> SavedStage() {
    auto data = game::GameData::ReadData(game::GameData::stageddata_filename);
    return data ? std::optional<int>(data->GetData()) : std::nullopt;
}

}  // namespace

TEST(StageSwitcherTest, StageIndicesPlayTheirCatalogueMapsAndTheSheetPathFallsBack) {
    StageScene t;
    game::StageSwitcher& s = *t.switcher;
    struct Case {
        int index;
        const char* map;
        int water;
    };
    for (const Case c : {Case{0, "HA001", 2}, Case{9, "BONUS01", 3}, Case{159, "BONUS04", 3}}) {
        ASSERT_TRUE(s.SwitchStage(c.index, false)) << c.index;
        EXPECT_EQ(s.CurrentIndex(), c.index);
        EXPECT_EQ(s.CurrentStageName(), c.map);
        EXPECT_EQ(s.CurrentWaterLength(), c.water) << c.index;
        EXPECT_EQ(s.CurrentStageSec(), 30);
    }
    EXPECT_EQ(s.RawIndex(), 149);  // every tenth stage past the catalogue is its last bonus map

    ASSERT_TRUE(s.SwitchStageSheetIdx(1, false));
    EXPECT_EQ(s.CurrentIndex(), -1);
    EXPECT_EQ(s.CurrentStageName(), "HA002");
    EXPECT_EQ(s.CurrentWaterLength(), 3);
    EXPECT_EQ(s.CurrentStageSec(), 30);
    // From the sheet path, the next stage is the catalogue's first.
    s.autoSave = false;
    ASSERT_TRUE(s.NextStage(false));
    EXPECT_EQ(s.CurrentIndex(), 0);
    EXPECT_EQ(s.CurrentStageName(), "HA001");

    // A map the workbook lacks: refused, and the current one stays.
    EXPECT_FALSE(s.SwitchStage(10, false));
    EXPECT_EQ(s.CurrentStageName(), "HA001");
    EXPECT_EQ(s.CurrentIndex(), 0);
}

TEST(StageSwitcherTest, NextStageSavesTheNewIndexOnlyWithAutoSave) {
    StageScene t;
    game::StageSwitcher& s = *t.switcher;
    s.gameData = t.gameData;
    t.gameData->current_stage = 0;
    ASSERT_TRUE(s.SwitchStage(0, false));

    s.autoSave = false;
    ASSERT_TRUE(s.NextStage(false));
    EXPECT_EQ(s.CurrentIndex(), 1);
    EXPECT_EQ(SavedStage(), std::nullopt);  // nothing written
    EXPECT_EQ(t.gameData->current_stage, 0);

    // With saving, the saved index moves on (from 0, not from the switcher's
    // 1) and is written before the map is switched: even a switch that fails
    // keeps the new index.
    s.autoSave = true;
    ASSERT_TRUE(s.NextStage(false));
    EXPECT_EQ(SavedStage(), 1);
    EXPECT_EQ(s.CurrentIndex(), 1);
    EXPECT_EQ(s.CurrentStageName(), "HA002");
    t.gameData->current_stage = 9;
    EXPECT_FALSE(s.NextStage(false));  // stage index 10 is not in this workbook
    EXPECT_EQ(SavedStage(), 10);
}

TEST(StageSwitcherTest, CreateStageBuildsTheMapWithItsBonusTimingAndPlacesTheAvatar) {
    StageScene t;
    game::StageSwitcher& s = *t.switcher;
    auto* settings = game::SystemCore<game::SettingOnlineData>();
    settings->data = settings->Current();
    settings->data->bonus_stage_info = {{"BONUS01", 1.0f, 2.0f, 7}};

    ASSERT_TRUE(s.SwitchStage(9, true));
    EXPECT_FLOAT_EQ(t.mapManager->first_cool_time, 1.0f);
    EXPECT_FLOAT_EQ(t.mapManager->cool_time, 2.0f);
    EXPECT_EQ(t.mapManager->spawn_count, 7);
    ASSERT_TRUE(s.SwitchStage(0, true));  // no entry: no bonus timing
    EXPECT_FLOAT_EQ(t.mapManager->first_cool_time, 0.0f);
    EXPECT_FLOAT_EQ(t.mapManager->cool_time, 0.0f);
    EXPECT_EQ(t.mapManager->spawn_count, 0);

    // The avatar stands half a cell below its start cell ("S" at (1, 1)).
    ASSERT_NE(s.player, nullptr);
    ASSERT_NE(s.playerMotion, nullptr);
    EXPECT_EQ(glm::vec3(s.player->Position()), glm::vec3(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(t.playerParent->ChildCount(), 1);

    // A rebuild replaces it; nothing else stays under the parent.
    engine::Handle<engine::Node> before = s.player;
    t.playerParent->CreateChild("Stray");
    ASSERT_TRUE(s.ShowCurrentStage());
    EXPECT_FALSE(before);
    EXPECT_EQ(t.playerParent->ChildCount(), 1);
    EXPECT_EQ(t.playerParent->GetChild(0), s.player.Get());
}
