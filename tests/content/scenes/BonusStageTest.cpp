// A bonus stage played end to end: BONUS01 from its start prompt, with the
// bundled settings' spawner timing, shot by a script for its 30 s.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

using nlohmann::json;
using testsupport::RunHoseplay;

namespace {

constexpr int kBonusStage = 9;  // BONUS01
constexpr int kTapFrame = 90;   // the script's tap on the start prompt

const std::string kPerfect =
    std::string(HOSEPLAY_SOURCE_DIR) + "/tests/content/scenes/scripts/bonus01_perfect.txt";

// The stage report after `frames`, played with the input script (none: "").
json PlayBonus(int frames, const std::string& input = kPerfect) {
    const std::string dir = testsupport::TempDir("bonus-" + std::to_string(frames));
    auto r = RunHoseplay("--headless --report - --data-dir " + dir + " --frames " +
                         std::to_string(frames) + " --stage " + std::to_string(kBonusStage) +
                         (input.empty() ? "" : " --input " + input));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    json report = json::parse(r.out, nullptr, false);
    EXPECT_TRUE(report.is_object()) << r.out;
    return report.is_object() ? report["stage"] : json::object();
}

}  // namespace

TEST(BonusStageTest, TheStartPromptHoldsTheStageUntilItIsTapped) {
    json stage = PlayBonus(kTapFrame - 5);
    EXPECT_EQ(stage["boss"], true);
    EXPECT_EQ(stage["state"], "WaitStartInput");
    EXPECT_EQ(stage["time"], 0.0);
    // Untapped, it waits for good: nothing spawns, nothing is decided.
    stage = PlayBonus(900, "");
    EXPECT_EQ(stage["state"], "WaitStartInput");
    EXPECT_TRUE(stage["enemies"].empty());
}

TEST(BonusStageTest, ThirtySecondsOfShootingWinWithEveryFlyerDown) {
    json stage = PlayBonus(kTapFrame + 30 * 60 + 60);
    EXPECT_EQ(stage["map"], "BONUS01");
    EXPECT_EQ(stage["boss"], true);
    EXPECT_EQ(stage["state"], "Result");
    EXPECT_EQ(stage["win"], true);
    EXPECT_EQ(stage["lose"], false);
    EXPECT_NEAR(stage["time"].get<double>(), 30.0, 0.03);
    // Three spawners of four: the perfect case, every record a dead flyer.
    const json& enemies = stage["enemies"];
    ASSERT_EQ(enemies.size(), 12u);
    int killed = 0;
    for (const json& e : enemies) {
        ASSERT_TRUE(e.is_object()) << "none got away";
        EXPECT_EQ(e["kind"], "bonus");
        killed += e["state"] == "Dead";
    }
    EXPECT_EQ(stage["dead"], killed);
    EXPECT_EQ(killed, 12);
    EXPECT_EQ(stage["remain_water"], stage["max_water"]);
}

TEST(BonusStageTest, TheWaterComesBackAfterEveryShot) {
    // Just before each of the script's presses, and after the last wave: the
    // budget is whole again every time (a shot's 100 drops come back once
    // it has been fired).
    for (int frame : {250, 340, 550, 640, 850, 940, 1150, 1240, 1500}) {
        json stage = PlayBonus(frame);
        EXPECT_EQ(stage["state"], "Game") << frame;
        EXPECT_EQ(stage["remain_water"], stage["max_water"]) << frame;
        EXPECT_EQ(stage["current_water"], 0) << frame;
    }
}

TEST(BonusStageTest, FlyersThatAreNotShotCrossAndLeaveUncounted) {
    const std::string tapOnly = testsupport::TempDir("bonus-tap") + "/tap.txt";
    testsupport::WriteFile(tapOnly, std::to_string(kTapFrame) + " tap ButtonContinueWaitInput\n");
    json stage = PlayBonus(kTapFrame + 30 * 60 + 60, tapOnly);
    EXPECT_EQ(stage["win"], true) << "a bonus stage is never lost";
    EXPECT_EQ(stage["dead"], 0);
    EXPECT_EQ(stage["enemies"], json(json::array_t(12, json())));
}
