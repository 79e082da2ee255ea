// The bonus spawner's rhythm: the first release after first_cool_time, then
// every cool_time, until its count is spent.
#include "game/stage/map/BonusSpawner.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"

TEST(MapBonusSpawner, ReleasesAfterTheFirstDelayThenEveryInterval) {
    struct Case {
        int count;
        std::vector<float> times;
    };
    const Case cases[] = {{3, {2.5f, 7.5f, 12.5f}}, {1, {2.5f}}, {0, {}}};
    for (const Case& c : cases) {
        game::BonusSpawner spawner;
        spawner.Init();
        spawner.StartPos = {1, 6, 0};
        spawner.EndPos = {9, 6, 0};
        spawner.secTimer = 5.0f - 2.5f;  // cool_time - first_cool_time
        spawner.coolTime = 5.0f;
        spawner.sponeCountMax = c.count;
        std::vector<float> released;
        int step = 0;
        spawner.SpawnBonusEnemy = [&](glm::vec3 a, glm::vec3 b) {
            EXPECT_EQ(a, glm::vec3(1, 6, 0));
            EXPECT_EQ(b, glm::vec3(9, 6, 0));
            released.push_back(float(step) * engine::Time::FixedDeltaTime());
        };
        for (step = 1; step <= 1500; ++step) spawner.FixedUpdateOnce();  // 30 s
        ASSERT_EQ(released.size(), c.times.size()) << c.count;
        for (size_t i = 0; i < released.size(); ++i) {
            // Just after: within a few physics steps of the mark (the timer
            // starts again from 0 at each release, a step late each time).
            EXPECT_GT(released[i], c.times[i]) << i;
            EXPECT_LT(released[i], c.times[i] + 0.1f) << i;
        }
        EXPECT_EQ(spawner.sponeCount, c.count);
    }
}
