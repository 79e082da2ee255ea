// The gun sample through the headless binary: one demo shot of 100 drops
// pushes the heavy box off its ledge, and the screenshots of the aim and the
// shot are written.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

TEST(GunSampleTest, AFullShotPushesAStandingEnemysWeightOffTheLedge) {
    std::string dir = testsupport::TempDir("gun-sample");
    auto r = testsupport::RunHoseplay(
        "--headless --sample gun --frames 300 --report - --screenshot 40=" + dir +
        "/aim.png --screenshot 85=" + dir + "/shot.png");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["gun"]["fired"], 100);
    EXPECT_EQ(report["log"]["errors"], 0) << r.err;
    // The ledge ends at x = 9.5, its top at y = 2.5; the box stood at 7.6.
    EXPECT_GT(report["gun"]["enemy"][0].get<float>(), 9.5f);
    EXPECT_LT(report["gun"]["enemy"][1].get<float>(), 2.5f);
    EXPECT_GT(std::filesystem::file_size(dir + "/aim.png"), 5000u);
    EXPECT_GT(std::filesystem::file_size(dir + "/shot.png"), 5000u);
}
