// The saved winning scripts of the catalogue maps, replayed through the game
// as a player's input: each must still win its stage. A sample of them runs
// here (every third, by stage), so a change to the physics, the gun or a map
// that breaks a known win shows without replaying the whole catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/StageDefList.h"
#include "support/RunBinary.h"

using nlohmann::json;

namespace {

struct SavedWin {
    std::string map;
    int stage = -1;
    std::string script;
    int lastFrame = 0;
};

int FirstStageOf(const std::string& map) {
    using game::StageDefList;
    for (int i = 0; i < StageDefList::GetStageNum(); ++i)
        if (StageDefList::map_list[size_t(i * StageDefList::OnceData +
                                          StageDefList::MapNameIndex)] == map)
            return i;
    return -1;
}

std::vector<SavedWin> SavedWins() {
    namespace fs = std::filesystem;
    std::vector<SavedWin> wins;
    const fs::path dir = fs::path(HOSEPLAY_SOURCE_DIR) / "tests/content/maps/scripts";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".txt") continue;
        SavedWin win{entry.path().stem().string(), -1, entry.path().string(), 0};
        win.stage = FirstStageOf(win.map);
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            int frame = 0;
            if (line.empty() || line[0] == '#' || !(words >> frame)) continue;
            win.lastFrame = std::max(win.lastFrame, frame);
        }
        wins.push_back(win);
    }
    std::sort(wins.begin(), wins.end(),
              [](const SavedWin& a, const SavedWin& b) { return a.stage < b.stage; });
    return wins;
}

}  // namespace

TEST(MapScriptsTest, EverySavedWinNamesACatalogueMap) {
    for (const SavedWin& win : SavedWins()) EXPECT_GE(win.stage, 0) << win.script;
}

TEST(MapScriptsTest, ASampleOfTheSavedWinsStillWinsThroughTheGame) {
    const auto wins = SavedWins();
    ASSERT_FALSE(wins.empty());
    for (size_t i = 0; i < wins.size(); i += 3) {
        const SavedWin& win = wins[i];
        if (win.stage < 0) continue;
        // Time for the last shot to settle; a bonus stage runs its 30 s first.
        const bool bonus = win.map.rfind("BONUS", 0) == 0;
        const int frames = std::max(win.lastFrame + 1200, bonus ? 2500 : 0);
        const std::string dir = testsupport::TempDir("map-win-" + win.map);
        auto r = testsupport::RunHoseplay("--headless --report - --data-dir " + dir + " --frames " +
                                          std::to_string(frames) + " --stage " +
                                          std::to_string(win.stage) + " --input " + win.script);
        ASSERT_EQ(r.exitCode, 0) << win.map << ": " << r.err;
        json report = json::parse(r.out, nullptr, false);
        ASSERT_TRUE(report.is_object()) << win.map;
        EXPECT_EQ(report["stage"]["map"], win.map) << win.script;
        EXPECT_EQ(report["stage"]["win"], true) << win.map << " is no longer won by " << win.script;
        EXPECT_EQ(report["log"]["errors"], 0) << win.map;
    }
}
