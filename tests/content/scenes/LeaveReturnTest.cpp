// Leaving the game mid-play (`leave` ... `return` in the input script, as the
// window losing and regaining the focus) holds the whole stage still: the
// same script with a 10 s absence ends in the same stage report, 10 s later,
// and no stage timer (the bonus stage's 30 s among them) runs while away.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

using nlohmann::json;
using testsupport::RunHoseplay;

namespace {

constexpr int kAway = 600;  // 10 s of frames

std::string ScriptText(const char* name) {
    return testsupport::ReadFile(std::string(HOSEPLAY_SOURCE_DIR) +
                                 "/tests/content/scenes/scripts/" + name);
}

// `script` with the player leaving at frame `leave` and back kAway frames
// later: every event from `leave` on comes kAway frames later too.
std::string WithAbsence(const std::string& script, int leave) {
    std::istringstream in(script);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        int frame = 0;
        std::istringstream words(line);
        if (line.empty() || line[0] == '#' || !(words >> frame)) continue;
        std::string rest;
        std::getline(words, rest);
        out << (frame >= leave ? frame + kAway : frame) << rest << "\n";
    }
    out << leave << " leave\n" << leave + kAway << " return\n";
    return out.str();
}

// The report after `frames` of `args`, played with the script text given.
json Play(const std::string& name, const std::string& args, const std::string& script, int frames) {
    const std::string dir = testsupport::TempDir("leave-" + name);
    testsupport::WriteFile(dir + "/script.txt", script);
    auto r = RunHoseplay("--headless --report - --data-dir " + dir + " --frames " +
                         std::to_string(frames) + " " + args + " --input " + dir + "/script.txt");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    json report = json::parse(r.out, nullptr, false);
    EXPECT_TRUE(report.is_object()) << r.out;
    return report.is_object() ? report : json::object({{"stage", nullptr}, {"comfort", nullptr}});
}

}  // namespace

TEST(LeaveReturnTest, TenSecondsAwayMidShotEndTheStageAsWithoutThemTenSecondsLater) {
    // Stage 1: released at frame 290, the shot's 100 drops leave over the next second.
    const std::string plain = ScriptText("stage1_win.txt");
    const std::string away = WithAbsence(plain, 300);

    // Away, the stage stands as it was when the player left.
    json left = Play("mid", "--stage 0", away, 300 + kAway - 1);
    EXPECT_EQ(left["comfort"]["paused"], true);
    EXPECT_EQ(left["stage"], Play("before", "--stage 0", plain, 299)["stage"]);
    EXPECT_GT(left["stage"]["current_water"].get<int>(), 0) << "left mid-shot";

    json end = Play("plain", "--stage 0", plain, 900);
    json late = Play("late", "--stage 0", away, 900 + kAway);
    EXPECT_EQ(end["stage"]["state"], "Result");
    EXPECT_EQ(end["stage"]["win"], true);
    EXPECT_EQ(late["stage"], end["stage"]);
    EXPECT_EQ(late["comfort"]["paused"], false);
    EXPECT_EQ(late["time"], end["time"]) << "game time stood still while away";
}

TEST(LeaveReturnTest, TheBonusStagesThirtySecondsDontRunWhileAway) {
    const std::string plain = ScriptText("bonus01_perfect.txt");
    const std::string away = WithAbsence(plain, 1000);
    const int end = 90 + 30 * 60 + 60;  // the tap, the 30 s, a second to spare
    json done = Play("bonus-plain", "--stage 9", plain, end);
    ASSERT_EQ(done["stage"]["state"], "Result");

    // When the stage would have ended, its clock is 10 s behind: it counts
    // from the tap, less the time away.
    json behind = Play("bonus-behind", "--stage 9", away, end);
    EXPECT_EQ(behind["stage"]["state"], "Game");
    EXPECT_NEAR(behind["stage"]["time"].get<double>(), (end - 90 - kAway) / 60.0, 0.05);

    json late = Play("bonus-late", "--stage 9", away, end + kAway);
    EXPECT_EQ(late["stage"], done["stage"]);
}
