// A shot played in a child forked off a branch point must end exactly as the
// same shots played from boot through their script: on a still stage and on
// one whose enemies pace (where a wait before the shot changes everything),
// from the first frame, after a wait, and one shot deep; and the outcomes
// come back in the order asked, however many children run at once.
#include "tools/solver/BranchPoint.h"

#include <gtest/gtest.h>

#include "support/RunBinary.h"
#include "tools/solver/HeadlessStage.h"

namespace {

using solver::BranchPoint;
using solver::PlayOutcome;
using solver::Shot;
using solver::StagePlay;

void ExpectSame(const PlayOutcome& forked, const PlayOutcome& booted, const std::string& what) {
    ASSERT_TRUE(forked.ok) << what << ": " << forked.error;
    ASSERT_TRUE(booted.ok) << what << ": " << booted.error;
    EXPECT_EQ(forked.settledFrame, booted.settledFrame) << what;
    EXPECT_EQ(forked.won, booted.won) << what;
    EXPECT_EQ(forked.lost, booted.lost) << what;
    EXPECT_EQ(forked.dead, booted.dead) << what;
    EXPECT_EQ(forked.remainWater, booted.remainWater) << what;
    EXPECT_EQ(forked.hazardDistance, booted.hazardDistance) << what;
    EXPECT_EQ(forked.errorLines, booted.errorLines) << what;
}

}  // namespace

TEST(BranchPointTest, AForkedPlayEndsAsThePlayFromBootOfTheSameScript) {
    struct Case {
        int stage;
        const char* map;
    };
    // HA001 stands still; HA025's two enemies walk to and fro.
    for (const Case c : {Case{0, "HA001"}, Case{31, "HA025"}}) {
        SCOPED_TRACE(c.map);
        StagePlay::Config config;
        config.stage = c.stage;
        config.workDir = testsupport::TempDir(std::string("branch-") + c.map);
        solver::StageFacts facts;
        std::string error;
        ASSERT_TRUE(StagePlay::Probe(config, facts, error)) << error;
        ASSERT_EQ(facts.map, c.map);
        const int f = facts.firstShotFrame;
        const std::vector<Shot> firsts = {
            {f, {0.7f, 0.3f}}, {f + 45, {0.8f, 0.5f}}, {f + 100, {0.6f, 0.4f}}, {f, {0.9f, 0.6f}}};

        // From boot first: the root below is this process's app.
        std::vector<PlayOutcome> booted;
        for (const Shot& s : firsts) booted.push_back(StagePlay::Play(config, facts, {s}));
        ASSERT_TRUE(booted[0].ok) << booted[0].error;
        const Shot second{booted[0].settledFrame + 31, {0.85f, 0.45f}};
        const PlayOutcome bootedSecond = StagePlay::Play(config, facts, {firsts[0], second});

        solver::HeadlessStage root(config.stage, config.seed, StagePlay::DataDir(config), "");
        solver::StageFacts live;
        ASSERT_TRUE(StagePlay::Learn(root, config, live, error)) << error;
        ASSERT_EQ(live.firstShotFrame, f);
        BranchPoint start(root, live, {}, f - 1);
        ASSERT_TRUE(start.Ok()) << start.Error();
        const std::vector<PlayOutcome> alone = start.Play(firsts, 1);
        const std::vector<PlayOutcome> together = start.Play(firsts, 3);
        ASSERT_EQ(alone.size(), firsts.size());
        ASSERT_EQ(together.size(), firsts.size());
        for (size_t i = 0; i < firsts.size(); ++i) {
            ExpectSame(alone[i], booted[i], "shot " + std::to_string(i) + ", one child at a time");
            ExpectSame(together[i], booted[i], "shot " + std::to_string(i) + ", three at once");
        }

        BranchPoint deeper(root, live, {firsts[0]}, alone[0].settledFrame);
        ASSERT_TRUE(deeper.Ok()) << deeper.Error();
        ExpectSame(deeper.Play({second}, 2).at(0), bootedSecond, "the second shot");
    }
}

TEST(BranchPointTest, APressBeforeTheBranchIsAnErrorNotAPlay) {
    StagePlay::Config config;
    config.stage = 0;
    config.workDir = testsupport::TempDir("branch-early");
    solver::HeadlessStage root(config.stage, config.seed, StagePlay::DataDir(config), "");
    solver::StageFacts facts;
    std::string error;
    ASSERT_TRUE(StagePlay::Learn(root, config, facts, error)) << error;
    BranchPoint point(root, facts, {}, facts.firstShotFrame + 10);
    ASSERT_TRUE(point.Ok()) << point.Error();
    const auto outcomes = point.Play(
        {{facts.firstShotFrame, {0.7f, 0.3f}}, {facts.firstShotFrame + 11, {0.7f, 0.3f}}}, 2);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[0].ok);
    EXPECT_NE(outcomes[0].error.find("after the branch"), std::string::npos) << outcomes[0].error;
    EXPECT_TRUE(outcomes[1].ok) << outcomes[1].error;
}
