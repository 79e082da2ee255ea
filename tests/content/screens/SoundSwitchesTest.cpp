// The title's sound switches in the whole game: a tap flips one, the game
// saves it, and the next start of the game on the same data folder has it so.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

using nlohmann::json;
using testsupport::RunHoseplay;

namespace {

// The report after a headless run on `dir`, with `script` (none: "").
json RunGame(const std::string& dir, const std::string& script, int frames = 200) {
    std::string input;
    if (!script.empty()) {
        testsupport::WriteFile(dir + "/script.txt", script);
        input = " --input " + dir + "/script.txt";
    }
    auto r = RunHoseplay("--headless --report - --data-dir " + dir + " --frames " +
                         std::to_string(frames) + input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    json report = json::parse(r.out, nullptr, false);
    EXPECT_TRUE(report.is_object()) << r.out;
    return report.is_object() ? report : json::object();
}

}  // namespace

TEST(TitleSoundSwitchesTest, EffectsTurnedOffOnTheTitleAreStillOffAfterARestart) {
    const std::string dir = testsupport::TempDir("title-switches");
    json first = RunGame(dir, "150 tap ButtonEffects\n");
    EXPECT_EQ(first["layers"], json::array({"LayerTitle"})) << "the tap starts nothing";
    EXPECT_EQ(first["comfort"],
              json({{"music_on", true}, {"effects_on", false}, {"paused", false}}));
    EXPECT_EQ(first["log"]["errors"], 0);

    json second = RunGame(dir, "", 60);
    EXPECT_EQ(second["comfort"]["effects_on"], false);
    EXPECT_EQ(second["comfort"]["music_on"], true);

    // Music too; and a second tap (after the shared click lock) turns it back on.
    json third = RunGame(dir, "150 tap ButtonMusic\n170 tap ButtonEffects\n");
    EXPECT_EQ(third["comfort"]["music_on"], false);
    EXPECT_EQ(third["comfort"]["effects_on"], true);
    json fourth = RunGame(dir, "", 60);
    EXPECT_EQ(fourth["comfort"]["music_on"], false);
    EXPECT_EQ(fourth["comfort"]["effects_on"], true);
    std::filesystem::remove_all(dir);
}

TEST(TitleSoundSwitchesTest, ADamagedSwitchesFileStartsWithBothOnAndAWarning) {
    const std::string dir = testsupport::TempDir("title-switches-bad");
    testsupport::WriteFile(dir + "/sound_switches.json", "{\"music_on\": ");
    json report = RunGame(dir, "", 60);
    EXPECT_EQ(report["comfort"]["music_on"], true);
    EXPECT_EQ(report["comfort"]["effects_on"], true);
    EXPECT_EQ(report["log"]["warnings"], 1);
    EXPECT_EQ(testsupport::ReadFile(dir + "/sound_switches.json"), "{\"music_on\": ")
        << "kept as it is until the player flips a switch";
    std::filesystem::remove_all(dir);
}
