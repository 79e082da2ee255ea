// `--autoplay` plays from the title with nothing but taps and presses, and a
// fresh player gets through the first twenty stages without an error.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game/dev/AutoPlayer.h"
#include "support/RunBinary.h"

using engine::ScriptEvent;
using game::AutoPlayer;
using nlohmann::json;

namespace {

// Checks the shot planning directly on small hand-made event lists, then the whole of autoplay
// through the headless binary. PlanShots gets a saved win or nothing, the bonus flag, the frame at
// which the stage opened and the attempt number, and returns events on the run's own frames. The
// planning tests check that shift of frames and the change of aim between attempts. The last test
// plays two full runs and compares their autoplay reports, so the planning has to give the same
// shots for the same input.
ScriptEvent Event(ScriptEvent::Kind kind, int frame, glm::vec2 at = {}, std::string name = {}) {
    ScriptEvent e;
    e.kind = kind;
    e.frame = frame;
    e.point = at;
    e.name = std::move(name);
    return e;
}

}  // namespace

TEST(AutoplayTest, SavedWinsReplayFromTheMomentTheStageIsPlayable) {
    // Script frames are counted from g: a press at g + 54 in a stage that opened at frame 1000
    // lands on 1054, its release on 1084.
    const int g = AutoPlayer::kScriptGameFrame;
    const std::vector<ScriptEvent> win{Event(ScriptEvent::Kind::Down, g + 54, {0.6f, 0.5f}),
                                       Event(ScriptEvent::Kind::Up, g + 84, {0.6f, 0.5f})};
    auto first = AutoPlayer::PlanShots(win, false, 1000, 0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].frame, 1054);
    EXPECT_EQ(first[1].frame, 1084);
    EXPECT_EQ(first[0].point, glm::vec2(0.6f, 0.5f));
    // A retry aims a little off the saved shot, and never off the screen.
    auto retry = AutoPlayer::PlanShots(win, false, 1000, 1);
    EXPECT_NE(retry[0].point, first[0].point);
    // The corner point leaves no room to aim further right or below zero, so a retry's offset has
    // to be kept within 0 to 1.
    const std::vector<ScriptEvent> edge{Event(ScriptEvent::Kind::Down, 1, {1.0f, 0.0f})};
    for (int attempt = 0; attempt < 12; ++attempt)
        for (const ScriptEvent& e : AutoPlayer::PlanShots(edge, false, 50, attempt)) {
            EXPECT_GE(e.frame, 51) << "an event before the stage opened still comes after it";
            EXPECT_TRUE(e.point.x >= 0 && e.point.x <= 1 && e.point.y >= 0 && e.point.y <= 1);
        }
}

TEST(AutoplayTest, ABonusWinCountsFromItsPromptTapWhichThePlayerMakesItself) {
    const std::vector<ScriptEvent> win{
        Event(ScriptEvent::Kind::Tap, 90, {}, "ButtonContinueWaitInput"),
        Event(ScriptEvent::Kind::Down, 251, {0.5f, 0.35f}),
        Event(ScriptEvent::Kind::Up, 271, {0.5f, 0.35f})};
    auto shots = AutoPlayer::PlanShots(win, true, 500, 0);
    ASSERT_EQ(shots.size(), 2u);
    // 251 - 90 = 161 frames after the prompt tap, so 500 + 161 = 661; the release is 181 after it.
    // The tap itself is not among the planned events.
    EXPECT_EQ(shots[0].frame, 661);
    EXPECT_EQ(shots[1].frame, 681);
}

TEST(AutoplayTest, AStageWithoutASavedWinStillGetsShotsThatDifferByAttempt) {
    for (bool bonus : {false, true}) {
        auto a = AutoPlayer::PlanShots(std::nullopt, bonus, 100, 0);
        auto b = AutoPlayer::PlanShots(std::nullopt, bonus, 100, 1);
        ASSERT_FALSE(a.empty());
        EXPECT_GT(a.front().frame, 100);
        EXPECT_NE(a.front().point, b.front().point) << "bonus " << bonus;
    }
}

// About 28000 frames reach stage 20 (catalogue index 19); the rest is margin
// for a retry more. A second run must play exactly the same game.
TEST(AutoplayTest, AFreshPlayerWinsItsWayToStageTwentyTheSameWayEveryRun) {
    json first;
    for (int run = 0; run < 2; ++run) {
        // Each run gets a data folder of its own, so the second doesn't carry on from the first
        // one's save.
        const std::string dir = testsupport::TempDir("autoplay-" + std::to_string(run));
        auto r = testsupport::RunHoseplay(
            "--headless --autoplay --frames 30000 --report - --data-dir " + dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        json report = json::parse(r.out, nullptr, false);
        ASSERT_TRUE(report.is_object());
        EXPECT_GE(report["save"]["stage"], 19);
        EXPECT_EQ(report["log"]["errors"], 0) << r.err;
        EXPECT_GT(report["autoplay"]["stages_won"], 0);
        EXPECT_GT(report["autoplay"]["shots"], 0);
        if (run == 0)
            first = report;
        else
            EXPECT_EQ(report["autoplay"], first["autoplay"]);
    }
}
