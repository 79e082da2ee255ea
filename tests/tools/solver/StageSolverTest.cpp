// The solver on a real stage: it finds a win within the budget, writes it as
// a script the game replays to a win, and plays the same shots the same way
// every time.
#include "tools/solver/StageSolver.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

using nlohmann::json;

namespace {

testsupport::RunResult RunSolver(const std::string& args) {
    testsupport::RunResult r;
    const std::string cmd = std::string(HOSEPLAY_SOLVE_BIN) + " " + args + " 2>&1";
    if (std::FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
        const int status = ::pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

}  // namespace

TEST(StageSolverTest, SolvesTheFirstStageAndItsScriptReplaysToAWinThroughTheGame) {
    const std::string out = testsupport::TempDir("solve-out");
    auto solved = RunSolver("--stage 0 --random 10 --out " + out + " --verify " + HOSEPLAY_BIN);
    ASSERT_EQ(solved.exitCode, 0) << solved.out;
    EXPECT_NE(solved.out.find("HA001"), std::string::npos) << solved.out;
    EXPECT_NE(solved.out.find("solved"), std::string::npos) << solved.out;

    // Replayed here too, independently of the solver's own check.
    const std::string script = out + "/HA001.txt";
    ASSERT_TRUE(std::filesystem::exists(script)) << solved.out;
    auto replay =
        testsupport::RunHoseplay("--headless --stage 0 --frames 1500 --report - --input " + script +
                                 " --data-dir " + testsupport::TempDir("solve-replay"));
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const json report = json::parse(replay.out, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["stage"]["win"], true);
    EXPECT_EQ(report["stage"]["map"], "HA001");
    EXPECT_GE(report["stage"]["remain_water"].get<int>(), 0);
    EXPECT_EQ(report["log"]["errors"], 0);
}

// HA064's enemy rides a chained platform that swings over fire. None of the
// random shots at the first moment wins it, and the search finds its win a
// third of a second later, among the waits (without them it finds none in a
// minute): the winning script must keep that wait, and replay to the win.
TEST(StageSolverTest, WinsAStageWhoseMovingPartsNeedAWaitBeforeTheShot) {
    solver::StagePlay::Config config;
    config.stage = 78;
    config.workDir = testsupport::TempDir("solve-wait");
    solver::SolveOptions options;
    options.randomShots = 20;
    options.workers = 4;
    options.budgetSeconds = 600;
    const solver::SolveResult result = solver::StageSolver(config, options).Solve();
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.facts.map, "HA064");
    EXPECT_TRUE(result.moving);
    EXPECT_EQ(result.randomWins, 0);
    ASSERT_TRUE(result.solved) << result.error;
    EXPECT_GT(result.shots.front().frame, result.facts.firstShotFrame);

    const std::string script = config.workDir + "/HA064.txt";
    testsupport::WriteFile(script, solver::StagePlay::ScriptFor(result.facts, result.shots, {}));
    auto replay = testsupport::RunHoseplay(
        "--headless --stage 78 --report - --frames " + std::to_string(result.winFrame + 60) +
        " --input " + script + " --data-dir " + testsupport::TempDir("solve-wait-replay"));
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const json report = json::parse(replay.out, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["stage"]["win"], true);
}

TEST(StageSolverTest, TheSameShotsPlayTheSameWayInOneProcess) {
    solver::StagePlay::Config config;
    config.stage = 0;
    config.workDir = testsupport::TempDir("solve-same");
    solver::StageFacts facts;
    std::string error;
    ASSERT_TRUE(solver::StagePlay::Probe(config, facts, error)) << error;
    EXPECT_EQ(facts.map, "HA001");
    EXPECT_EQ(facts.waterShots, 2);
    // Two shots: the second fires where the first one's result was known.
    std::vector<solver::Shot> shots = {{facts.firstShotFrame, {0.7f, 0.3f}}};
    const solver::PlayOutcome first = solver::StagePlay::Play(config, facts, shots);
    ASSERT_TRUE(first.ok) << first.error;
    shots.push_back({first.settledFrame + 1, {0.9f, 0.5f}});
    const solver::PlayOutcome a = solver::StagePlay::Play(config, facts, shots);
    const solver::PlayOutcome b = solver::StagePlay::Play(config, facts, shots);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_GT(a.settledFrame, first.settledFrame);
    EXPECT_EQ(a.settledFrame, b.settledFrame);
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.lost, b.lost);
    EXPECT_EQ(a.dead, b.dead);
    EXPECT_EQ(a.hazardDistance, b.hazardDistance);
    EXPECT_EQ(a.remainWater, 0);
    EXPECT_EQ(a.errorLines, 0);
}

TEST(StageSolverTest, AimPointsStayOnScreenAlongTheirAngle) {
    struct Case {
        glm::vec2 muzzle;
        float angle;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, 0.0f},      {{0.5f, 0.5f}, 1.5708f},   {{0.05f, 0.5f}, 3.1416f},
        {{0.95f, 0.9f}, -0.7854f}, {{0.02f, 0.02f}, 2.3562f}, {{0.3f, 0.97f}, -1.5708f},
    };
    for (const Case& c : cases) {
        solver::StageFacts facts;
        facts.screen = {540, 960};
        facts.muzzle = c.muzzle;
        const glm::vec2 aim = solver::StageSolver::AimAt(facts, c.angle);
        EXPECT_GE(aim.x, 0.0f);
        EXPECT_LE(aim.x, 1.0f);
        EXPECT_GE(aim.y, 0.0f);
        EXPECT_LE(aim.y, 1.0f);
        // The angle on screen, with y up, in pixels.
        const glm::vec2 d((aim.x - c.muzzle.x) * 540.0f, (c.muzzle.y - aim.y) * 960.0f);
        ASSERT_GT(glm::length(d), 3.0f) << c.angle;
        EXPECT_NEAR(std::atan2(d.y, d.x), std::atan2(std::sin(c.angle), std::cos(c.angle)), 1e-3)
            << c.muzzle.x << "," << c.muzzle.y << " at " << c.angle;
    }
}
