// Stage map data: the workbook taken from the loaded resource, map cells with
// bottom-up rows in reading order, sheet choice by name and by index.
#include "game/data/StageData.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/BuiltinResources.h"
#include "game/data/StageDefList.h"
#include "game/frame/GlobalObject.h"
#include "game/frame/ResourceManager.h"

using game::StageData;

namespace {

struct Cell {
    int x, y;
    std::string c;
    bool operator==(const Cell&) const = default;
};

// The order of the blocks is kept, so comparing the result checks the reading order as well as the
// positions.
std::vector<Cell> Cells(const StageData& s) {
    std::vector<Cell> out;
    for (const auto& b : s.blocks) out.push_back({b.x, b.y, b.c});
    return out;
}

class DataStageDataTest : public testing::Test {
  protected:
    // The scene must stay declared before data, whose initializer creates a node in it; members
    // are initialized in declaration order.
    engine::Scene scene{"stage-data"};
    StageData* data = scene.CreateRoot("LayerStage")->AddComponent<StageData>();
};

}  // namespace

TEST_F(DataStageDataTest, CellsComeTopRowFirstWithRowsCountedFromTheBottom) {
    ASSERT_TRUE(data->Setup(R"({"data_list": [
        {"name": "HA001", "data": ["1,1", "1"]},
        {"name": "BONUS01", "data": ["S,,敵N1", "", "1"]}]})"));

    ASSERT_TRUE(data->CreateBlockFromnCSV("HA001"));
    // With two rows the first text row gets y 1 and the last y 0. Rows may differ in length: the
    // second adds a single cell and is not padded to two.
    EXPECT_EQ(Cells(*data), (std::vector<Cell>{{0, 1, "1"}, {1, 1, "1"}, {0, 0, "1"}}));
    EXPECT_EQ(data->current_mapname, "HA001");
    EXPECT_FALSE(data->IsBossMap());

    ASSERT_TRUE(data->CreateBlockFromnCSV("BONUS01"));
    // Empty fields still make cells: "S,,敵N1" gives three, the middle one blank, and the wholly
    // empty row gives one blank cell at x 0. That makes the 3 + 1 + 1 = 5 blocks counted below.
    EXPECT_EQ(Cells(*data), (std::vector<Cell>{
                                {0, 2, "S"}, {1, 2, ""}, {2, 2, "敵N1"}, {0, 1, ""}, {0, 0, "1"}}));
    EXPECT_TRUE(data->IsBossMap());

    // A missing sheet is reported and the current map stays.
    EXPECT_FALSE(data->CreateBlockFromnCSV("HA999"));
    EXPECT_EQ(data->current_mapname, "BONUS01");
    EXPECT_EQ(data->blocks.size(), 5u);

    data->ClearData();
    EXPECT_TRUE(data->blocks.empty());
    EXPECT_FALSE(data->IsBossMap());
}

TEST_F(DataStageDataTest, SheetByIndexWrapsAround) {
    ASSERT_TRUE(data->Setup(R"({"data_list": [{"name": "A", "data": ["1"]},
                                               {"name": "B", "data": ["1"]}]})"));
    // With two sheets, 5 wraps to 1 and -1 wraps to the last sheet. In C++ -1 % 2 is -1, so a bare
    // remainder would not be enough for negative indices.
    const std::pair<int, std::string> cases[] = {{0, "A"}, {1, "B"}, {2, "A"}, {5, "B"}, {-1, "B"}};
    for (const auto& [idx, name] : cases) {
        ASSERT_TRUE(data->CreateBlockFromIndex(idx));
        EXPECT_EQ(data->current_mapname, name) << idx;
    }
    // A failed Setup also drops the sheets read before it: index 0 found "A" earlier and now finds
    // nothing.
    ASSERT_FALSE(data->Setup("{}"));
    EXPECT_FALSE(data->CreateBlockFromIndex(0));
}

TEST_F(DataStageDataTest, SetupReadsTheLoadedWorkbookFromSystemCore) {
    engine::Node* core = scene.CreateRoot("SystemCore");
    core->AddComponent<game::GlobalObject>();
    auto* resources = core->AddComponent<game::ResourceManager>();

    EXPECT_FALSE(data->Setup());  // not loaded yet

    resources->AddRecord("mapdata", "config");
    auto record = resources->GetRecord("mapdata", "config");
    // The load is completed by hand, asset first and then state, so no frames have to run. The
    // record is the manager's own entry, which is why Setup sees the change.
    record->asset = engine::BuiltinResources::Load("mapdata/mapdata");
    record->state = game::ResourceManager::RESOURCE::STATE::SUCCESS;
    ASSERT_NE(record->asset, nullptr);
    ASSERT_TRUE(data->Setup());

    // The bundled workbook has a sheet for the first ten stages of the catalogue.
    for (int i = 0; i < 10; ++i) {
        // Taking the names from the catalogue ties the two data sources together: renaming a sheet
        // or one of these entries alone fails here.
        const std::string name = game::StageDefList::GetStageMapName(i);
        ASSERT_TRUE(data->CreateBlockFromnCSV(name)) << name;
        int players = 0;
        // Each comparison adds 0 or 1, so this counts the cells whose whole text is "S"; a map
        // must have exactly one.
        for (const auto& b : data->blocks) players += b.c == "S";
        EXPECT_EQ(players, 1) << name;
    }
}
