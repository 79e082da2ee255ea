// The enemy sample through the headless binary: each enemy meets the end its
// hazard gives, and every death effect plays out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

TEST(EnemiesSample, SpikePoisonAndBoxEachKillTheirEnemy) {
    auto r = testsupport::RunHoseplay("--headless --sample enemies --frames 360 --report -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto report = nlohmann::json::parse(r.out);
    const auto& e = report["enemies"];
    EXPECT_EQ(e["dead"], 3);
    // In map order: the walking enemy on the spikes, the second model in the
    // poison, the flying model under the box.
    EXPECT_EQ(e["dead_types"], nlohmann::json::array({3, 1, 0}));
    EXPECT_EQ(e["all_end_effect"], true);
    EXPECT_EQ(report["log"]["errors"], 0) << r.err;
}
