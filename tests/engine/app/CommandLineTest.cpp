/*
 * These tests hand argument lists to CommandLine::Parse and inspect the ParseResult: typed options
 * when ok is true, an error text when it is false. AddOption extends the set of flags that later
 * Parse and Help calls know. That registration lives outside any one result, so each test that
 * adds an option picks its own name and registers it before parsing.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(CommandLineTest, ParsesTheHarnessFlags) {
    ParseResult r =
        CommandLine::Parse({"--headless", "--frames", "120", "--seed=7", "--data-dir", "/tmp/d",
                            "--report", "-", "--screenshot", "60=a.png", "--screenshot", "90=b.png",
                            "--sample", "physics", "--input", "in.txt", "--log", "l.txt"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 7ull);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.reportPath, "-");
    ASSERT_EQ(r.options.screenshots.size(), 2u);
    // A repeated flag adds an entry instead of replacing the last one, so the second --screenshot
    // lands at index 1.
    EXPECT_EQ(r.options.screenshots[1], (std::pair<int, std::string>{90, "b.png"}));
    EXPECT_EQ(r.options.sample, "physics");

    ParseResult safe = CommandLine::Parse({"--safe-area", "88,68,4,2"});
    ASSERT_TRUE(safe.ok) << safe.error;
    EXPECT_EQ(safe.options.safeTop, 88);
    EXPECT_EQ(safe.options.safeBottom, 68);
    EXPECT_EQ(safe.options.safeLeft, 4);
    EXPECT_EQ(safe.options.safeRight, 2);
    EXPECT_FALSE(r.options.timedFrames);
    ParseResult timed = CommandLine::Parse({"--time-frames", "30-30"});
    ASSERT_TRUE(timed.ok) << timed.error;
    // Both ends of the range belong to it, so 30-30 is a valid window of one frame.
    EXPECT_EQ(timed.options.timedFrames, (std::pair<int, int>{30, 30}));
}

TEST(CommandLineTest, RejectsWhatItCannotUse) {
    // Several entries sit just past a limit: frame 0 is refused because frames count from 1, 9-3
    // runs backwards, and the safe area needs exactly four non-negative numbers, so three, five or
    // an empty one fail.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--seed", "x"},
        {"--screenshot", "a.png"},
        {"--screenshot", "0=a.png"},
        {"--screenshot", "5="},
        {"--bogus"},
        {"--report"},
        {"--safe-area"},
        {"--safe-area", "88,68,0"},
        {"--safe-area", "88,68,0,0,0"},
        {"--safe-area", "88,-1,0,0"},
        {"--safe-area", "88;68;0;0"},
        {"--safe-area", "88,,0,0"},
        {"--time-frames", "10"},
        {"--time-frames", "0-5"},
        {"--time-frames", "9-3"},
        {"--time-frames", "a-b"},
    };
    for (auto& args : bad) {
        ParseResult r = CommandLine::Parse(args);
        // Reading args[0] for the message means every list above must hold at least one argument.
        EXPECT_FALSE(r.ok) << args[0];
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(CommandLineTest, AddedOptionsHaveDefaultsAndAppearInHelp) {
    CommandLine::AddOption("test-flavour", "NAME", "a flavour for this test", "plain");
    ParseResult none = CommandLine::Parse({});
    EXPECT_EQ(none.options.Value("test-flavour"), "plain");
    ParseResult some = CommandLine::Parse({"--test-flavour", "salty"});
    ASSERT_TRUE(some.ok);
    EXPECT_EQ(some.options.Value("test-flavour"), "salty");
    EXPECT_NE(CommandLine::Help().find("--test-flavour NAME"), std::string::npos);
}

TEST(CommandLineTest, ASwitchTakesNoValue) {
    CommandLine::AddOption("test-switch", "", "a switch for this test", "");
    EXPECT_EQ(CommandLine::Parse({}).options.Value("test-switch"), "");
    // Putting --frames straight after the switch shows where parsing resumes: a switch that took a
    // value would swallow it and leave 3 stray.
    ParseResult given = CommandLine::Parse({"--test-switch", "--frames", "3"});
    ASSERT_TRUE(given.ok) << given.error;
    EXPECT_EQ(given.options.Value("test-switch"), "1");
    EXPECT_EQ(given.options.frames, 3) << "the next argument is not its value";
    EXPECT_FALSE(CommandLine::Parse({"--test-switch=yes"}).ok);
}
