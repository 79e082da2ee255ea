// The stage layer in the whole game: --stage N from boot, the ten stages of
// the bundled workbook, a catalogue sheet the workbook lacks, and scripted
// play read back from the state report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/StageDefList.h"
#include "support/RunBinary.h"

using nlohmann::json;
using testsupport::RunHoseplay;

namespace {

json PlayStage(const std::string& name, const std::string& args, int frames) {
    const std::string dir = testsupport::TempDir("stage-" + name);
    auto r = RunHoseplay("--headless --report - --data-dir " + dir + " --frames " +
                         std::to_string(frames) + " " + args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return json::parse(r.out, nullptr, false);
}

std::string Script(const char* name) {
    return std::string(HOSEPLAY_SOURCE_DIR) + "/tests/content/scenes/scripts/" + name;
}

}  // namespace

TEST(StageSceneTest, EachBundledStagePlaysStraightFromBootWithoutTheTitle) {
    // The first ten catalogue stages are the workbook's ten sheets; the tenth
    // is a bonus stage, which waits for its start tap instead of opening.
    for (int index = 0; index < 10; ++index) {
        json r =
            PlayStage("index" + std::to_string(index), "--stage " + std::to_string(index), 420);
        ASSERT_TRUE(r.is_object()) << index;
        const json& stage = r["stage"];
        EXPECT_EQ(stage["index"], index);
        EXPECT_EQ(stage["map"], game::StageDefList::GetStageMapName(index)) << index;
        const bool bonus = index == 9;
        EXPECT_EQ(stage["boss"], bonus) << index;
        EXPECT_EQ(stage["state"], bonus ? "WaitStartInput" : "Game") << index;
        EXPECT_EQ(stage["max_water"], 100 * game::StageDefList::GetStageWaterLength(index));
        EXPECT_EQ(stage["remain_water"], stage["max_water"]);
        EXPECT_EQ(r["layers"][0], "LayerStage");
        EXPECT_EQ(r["title"]["state"], "NONE");  // never shown
        EXPECT_EQ(r["save"]["stage"], 0);        // playing saves nothing
        EXPECT_EQ(r["log"]["errors"], 0) << index;
    }
}

TEST(StageSceneTest, PlayStartsWithinFourSecondsOfTheStageBeingBuilt) {
    // Boot is ready well within a second; the opening then takes the rest.
    json r = PlayStage("opening", "--stage 0", 60 + 240);
    EXPECT_EQ(r["stage"]["state"], "Game");
    EXPECT_GT(r["stage"]["time"].get<double>(), 0.0);
}

namespace {

// A copy of the game beside an assets folder of its own, whose workbook lacks
// the sheet `missing`: the game looks for its assets beside its executable
// first. Everything else links to the build's assets.
std::string GameWithoutSheet(const std::string& missing) {
    namespace fs = std::filesystem;
    const fs::path dir = testsupport::TempDir("no-sheet-game");
    const fs::path built = fs::path(HOSEPLAY_BIN).parent_path() / "assets";
    fs::create_directories(dir / "assets" / "mapdata");
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "mapdata")
            fs::create_directory_symlink(fs::canonical(entry.path()),
                                         dir / "assets" / entry.path().filename());
    json book = json::parse(testsupport::ReadFile((built / "mapdata/mapdata.json").string()));
    json& sheets = book["data_list"];
    for (auto it = sheets.begin(); it != sheets.end(); ++it)
        if ((*it)["name"] == missing) {
            sheets.erase(it);
            break;
        }
    testsupport::WriteFile((dir / "assets/mapdata/mapdata.json").string(), book.dump());
    std::error_code ec;
    fs::create_hard_link(HOSEPLAY_BIN, dir / "hoseplay", ec);
    if (ec) fs::copy_file(HOSEPLAY_BIN, dir / "hoseplay");
    return (dir / "hoseplay").string();
}

}  // namespace

TEST(StageSceneTest, AStageWhoseSheetIsMissingGoesBackToTheTitle) {
    const int missing = 10;
    const std::string game = GameWithoutSheet(game::StageDefList::GetStageMapName(missing));
    const std::string dir = testsupport::TempDir("stage-missing");
    auto run = testsupport::RunBinary(game, "--headless --report - --frames 300 --data-dir " + dir +
                                                " --stage " + std::to_string(missing));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    json r = json::parse(run.out, nullptr, false);
    EXPECT_EQ(r["layers"], json::array({"LayerTitle"}));
    EXPECT_EQ(r["title"]["state"], "WAIT_INPUT");
    EXPECT_GE(r["log"]["errors"].get<int>(), 1);
    EXPECT_NE(run.err.find(game::StageDefList::GetStageMapName(missing)), std::string::npos)
        << run.err;

    json bad = PlayStage("bad-flag", "--stage two", 300);
    EXPECT_EQ(bad["layers"], json::array({"LayerTitle"}));
    EXPECT_GE(bad["log"]["errors"].get<int>(), 1);
}

TEST(StageSceneTest, BothShotsFiredAwayLoseTheStage) {
    json r = PlayStage("spend", "--stage 0 --input " + Script("stage1_spend_all_water.txt"), 1200);
    const json& stage = r["stage"];
    EXPECT_EQ(stage["state"], "Result");
    EXPECT_EQ(stage["lose"], true);
    EXPECT_EQ(stage["win"], false);
    EXPECT_EQ(stage["remain_water"], 0);
    EXPECT_EQ(stage["current_water"], 0);
    EXPECT_EQ(stage["lose_count"], 1);
    EXPECT_EQ(r["save"]["stage"], 0);  // a loss saves nothing
}

TEST(StageSceneTest, StageOneIsWonFromTheTitleByAimingAtItsEnemy) {
    json r = PlayStage("win", "--input " + Script("stage1_win_from_title.txt"), 1000);
    const json& stage = r["stage"];
    EXPECT_EQ(stage["map"], "HA001");
    EXPECT_EQ(stage["state"], "Result");
    EXPECT_EQ(stage["win"], true);
    EXPECT_EQ(stage["lose"], false);
    EXPECT_EQ(stage["dead"], 1);
    ASSERT_EQ(stage["enemies"].size(), 1u);
    EXPECT_EQ(stage["enemies"][0]["state"], "Dead");
    EXPECT_EQ(stage["enemies"][0]["dead_type"], "Piercing");
    EXPECT_GT(stage["max_water"].get<int>(), stage["remain_water"].get<int>());
}

TEST(StageSceneTest, EachOrdinaryStageOfTheFirstTenIsWonByItsScriptedShot) {
    // One shot each, from boot: what each map teaches, as its script says.
    // The same script must give the same result every run.
    struct Case {
        int index;
        const char* script;
        const char* deadType;
    };
    const Case cases[] = {
        {0, "stage1_win.txt", "Piercing"},  // a push into the spike pit
        {1, "stage2_win.txt", "Piercing"},  // the spike wall
        {2, "stage3_win.txt", "Normal"},    // pushed into the fire while it paces
        {3, "stage4_win.txt", "Piercing"},  // off the tower onto the spiked balls
        {4, "stage5_win.txt", "Poison"},    // poison
        {5, "stage6_win.txt", "Normal"},    // the drain
        {6, "stage7_win.txt", "Normal"},    // crushed by the box
        {7, "stage8_win.txt", "Piercing"},  // carried by the belt
        {8, "stage9_win.txt", "Piercing"},  // the bomb snaps the chains
    };
    for (const Case& c : cases) {
        json r =
            PlayStage("scripted" + std::to_string(c.index),
                      "--stage " + std::to_string(c.index) + " --input " + Script(c.script), 900);
        ASSERT_TRUE(r.is_object()) << c.script;
        const json& stage = r["stage"];
        EXPECT_EQ(stage["map"], game::StageDefList::GetStageMapName(c.index)) << c.script;
        EXPECT_EQ(stage["state"], "Result") << c.script;
        EXPECT_EQ(stage["win"], true) << c.script;
        EXPECT_EQ(stage["lose"], false) << c.script;
        // One shot of the budget spent, the rest left over.
        EXPECT_EQ(stage["remain_water"].get<int>(), stage["max_water"].get<int>() - 100)
            << c.script;
        ASSERT_EQ(stage["enemies"].size(), 1u) << c.script;
        EXPECT_EQ(stage["enemies"][0]["dead_type"], c.deadType) << c.script;
        EXPECT_EQ(r["log"]["errors"], 0) << c.script;
    }
}
