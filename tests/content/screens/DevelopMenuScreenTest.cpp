// The developer menu as a developer drives it: scripted taps on the headless
// game. A stage picked there becomes the saved stage; a sheet played from it
// leaves the save alone; F12 opens it only in a developer run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/dev/DevelopMode.h"
#include "support/RunBinary.h"

using nlohmann::json;

namespace {

json RunDevelop(const std::string& name, const std::string& flags, const std::string& script,
                int frames = 160) {
    const std::string dir = testsupport::TempDir("develop-" + name);
    const std::string path = dir + "/input.txt";
    testsupport::WriteFile(path, script);
    auto r = testsupport::RunHoseplay("--headless --report - --frames " + std::to_string(frames) +
                                      " --data-dir " + dir + " --input " + path + " " + flags);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    try {
        return json::parse(r.out);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "no report: " << e.what() << "\n" << r.err;
        return json::object();
    }
}

TEST(DevelopMenuScreenTest, TheStagePickerPlaysAnyStageAndMakesItTheSavedStage) {
    struct Case {
        const char* script;
        int stage;
    };
    // Boot is over by frame 60; taps keep 20 frames apart, beyond the screens' click lock.
    for (Case c : {Case{"60 tap ButtonStageSelectUp10\n80 tap ButtonStageSelectDown\n"
                        "100 tap ButtonStageSelectDown\n120 tap ButtonStartStage\n",
                        8},
                   Case{"60 tap ButtonStageSelectUp10\n80 tap ButtonStageSelectDown\n"
                        "100 tap ButtonStartStage\n",
                        9},  // the first bonus stage
                   Case{"60 tap ButtonStageSelectDown\n80 tap ButtonStartStage\n", 0}}) {
        const std::string script = c.script;
        json r = RunDevelop("stage" + std::to_string(c.stage), "--develop", script, 200);
        EXPECT_EQ(r["layers"][0], "LayerStage") << c.stage;
        EXPECT_EQ(r["save"]["stage"], c.stage);
        EXPECT_EQ(r["stage"]["index"], c.stage);
        EXPECT_EQ(r["log"]["errors"], 0);
    }
}

TEST(DevelopMenuScreenTest, TheSheetPickerPlaysAnySheetAndSavesNothing) {
    // Down from the first sheet wraps to the last one of the workbook, whichever
    // map the list ends with as maps are added.
    std::string lastSheet;
    {
        std::ifstream list(std::string(HOSEPLAY_SOURCE_DIR) + "/content/maps/sheets.txt");
        for (std::string line; std::getline(list, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) lastSheet = line;
        }
    }
    ASSERT_FALSE(lastSheet.empty());
    json last =
        RunDevelop("sheet-last", "--develop", "60 tap ButtonMapSelectDown\n80 tap ButtonStart\n");
    EXPECT_EQ(last["layers"][0], "LayerStage");
    EXPECT_EQ(last["stage"]["map"], lastSheet);
    EXPECT_EQ(last["save"]["stage"], 0) << "playing a sheet wrote the save";

    json second =
        RunDevelop("sheet-2", "--develop", "60 tap ButtonMapSelectUp\n80 tap ButtonStart\n");
    EXPECT_EQ(second["stage"]["map"], "HA002");
    EXPECT_EQ(second["save"]["stage"], 0);
}

TEST(DevelopMenuScreenTest, F12OpensTheMenuOnlyInADeveloperRun) {
    const std::string script = "100 key f12\n";
    json developer = RunDevelop("key-dev", "--develop", "60 tap ButtonTitle\n" + script);
    EXPECT_EQ(developer["layers"], json::array({"LayerDevelopMenu"}));

    // A player's build (the default preset's RelWithDebInfo) ignores the key;
    // a developer build (Debug, as the sanitizer presets) opens the menu.
    json player = RunDevelop("key-player", "", script);
    EXPECT_EQ(
        player["layers"],
        json::array({game::DevelopMode::DeveloperBuild() ? "LayerDevelopMenu" : "LayerTitle"}));
}

}  // namespace
