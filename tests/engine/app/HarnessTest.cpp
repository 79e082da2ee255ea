// The hoseplay binary as tests and checks drive it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

using testsupport::RunHoseplay;

TEST(HarnessTest, HeadlessRunReportsFramesSceneAndIsDeterministic) {
    std::string dir = testsupport::TempDir("harness");
    std::string args = "--headless --frames 120 --report - --data-dir " + dir;
    auto a = RunHoseplay(args);
    auto b = RunHoseplay(args);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    auto report = nlohmann::json::parse(a.out);
    EXPECT_EQ(report["frames"], 120);
    EXPECT_EQ(report["scene"], "main");
    EXPECT_NEAR(report["time"].get<double>(), 2.0, 1e-6);
    EXPECT_TRUE(report["log"].contains("errors"));
    EXPECT_NE(a.out.find("\"frames\": 120"), std::string::npos);
}

TEST(HarnessTest, TimedFramesAreDrawnAndReportedOnlyWhenAsked) {
    std::string dir = testsupport::TempDir("harness-timed");
    // The window ends past the run: only the frames that ran are counted.
    auto timed = RunHoseplay("--headless --frames 20 --report - --time-frames 11-25 --data-dir " +
                             dir + " --sample render");
    ASSERT_EQ(timed.exitCode, 0) << timed.err;
    auto report = nlohmann::json::parse(timed.out);
    ASSERT_TRUE(report.contains("frame_time"));
    EXPECT_EQ(report["frame_time"]["frames"], 10);
    EXPECT_GT(report["frame_time"]["mean_ms"].get<double>(), 0.0);
    EXPECT_GE(report["frame_time"]["slowest_ms"].get<double>(),
              report["frame_time"]["mean_ms"].get<double>());

    auto plain = RunHoseplay("--headless --frames 20 --report - --data-dir " + dir);
    EXPECT_FALSE(nlohmann::json::parse(plain.out).contains("frame_time"));
}

TEST(HarnessTest, BadInputStopsTheRunWithAReason) {
    std::string dir = testsupport::TempDir("harness-bad");
    testsupport::WriteFile(dir + "/in.txt", "1 down 0.5 0.5\n2 wiggle\n");
    struct Case {
        std::string args;
        std::string expect;
    } cases[] = {
        {"--headless --input " + dir + "/in.txt", "line 2"},
        {"--headless --input " + dir + "/missing.txt", "missing.txt"},
        {"--headless --frames 5 --input " + dir, "a folder"},
        {"--headless --frames nope", "--frames"},
        {"--headless --sample no-such-sample", "no-such-sample"},
    };
    for (auto& c : cases) {
        auto r = RunHoseplay(c.args + " --data-dir " + dir);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << c.args << ": " << r.err;
    }
}

TEST(HarnessTest, AWindowRunWithoutADisplaySaysHowToRunHeadless) {
    auto r = RunHoseplay("--frames 1", "SDL_VIDEODRIVER=dummy");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(HarnessTest, LogFileAndHelp) {
    std::string dir = testsupport::TempDir("harness-log");
    auto r = RunHoseplay("--headless --frames 3 --log " + dir + "/run.log --data-dir " + dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto help = RunHoseplay("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--screenshot FRAME=PATH"), std::string::npos);
}

TEST(HarnessTest, AStartRemovesWhatKilledSavesLeftBehind) {
    std::string dir = testsupport::TempDir("harness-sweep");
    pid_t child = ::fork();  // a process number that is surely gone
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string stale = dir + "/.hgiaosh.tmp-" + std::to_string(child) + "-4";
    const std::string live = dir + "/.hgiaosh.tmp-" + std::to_string(::getpid()) + "-0";
    testsupport::WriteFile(stale, "x");
    testsupport::WriteFile(live, "x");  // as if this test were another instance mid-write
    auto r = RunHoseplay("--headless --frames 3 --data-dir " + dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
}

// A window run on this machine, which has no sound card, with no audio driver
// named: the terminal gets one line about sound, and no sound library's noise.
// Needs a virtual X server (xvfb-run); skipped without one.
TEST(HarnessTest, AWindowRunWithoutASoundCardSaysOnceThatItIsSilent) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run to open a window in";
    const std::string dir = testsupport::TempDir("harness-quiet");
    // Under a sanitizer build the X, D-Bus and GL libraries of a window run
    // hold (or unload) allocations that the leak check would report at exit;
    // leaks are the headless runs' business, this is about the terminal.
    const std::string leaks = "ASAN_OPTIONS=detect_leaks=0 ";
    const std::string cmd = "env -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER " + leaks +
                            "xvfb-run -a -s '-screen 0 540x960x24' " + std::string(HOSEPLAY_BIN) +
                            " --frames 30 --data-dir " + dir + " --log " + dir + "/run.log 2>" +
                            dir + "/stderr";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << testsupport::ReadFile(dir + "/stderr");
    const std::string err = testsupport::ReadFile(dir + "/stderr");
    if (testsupport::ReadFile(dir + "/run.log").find("sound device open") != std::string::npos)
        GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(err.find("ALSA"), std::string::npos) << err;
    const size_t line = err.find("Audio: no sound device (tried ");
    ASSERT_NE(line, std::string::npos) << err;
    EXPECT_NE(err.find("the game runs silent\n", line), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    std::filesystem::remove_all(dir);
}
