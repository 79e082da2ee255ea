// The bonus flyer: one way across, then gone without counting.
#include "game/enemy/EnemyAI_Bonus.h"

#include <gtest/gtest.h>

#include "tests/game/enemy/EnemyTestScene.h"

using namespace engine;
using enemy_test::EnemyScene;
using game::EnemyAI_Bonus;

TEST(EnemyAI_Bonus, ABonusEnemyThatReachesItsEndIsRemovedAndReportsOnce) {
    EnemyScene s;
    auto stander = s.Enemy({-5, 0});
    // With the only other enemy dead, the flyer alone decides what IsAllDead returns.
    s.factory->Dead(stander->ai.get(), game::EnemyDamageType::Normal);
    auto bonus = s.factory->CreateBonusEnemy({0, 3, 0}, {3, 3, 0});
    ASSERT_TRUE(bonus);
    auto ai = std::dynamic_pointer_cast<EnemyAI_Bonus>(bonus->ai);
    ASSERT_TRUE(ai);
    EXPECT_STREQ(ai->Kind(), "bonus");
    EXPECT_FALSE(ai->Loop);
    EXPECT_EQ(ai->endWorldPosition, glm::vec3(3, 3, 0));
    EXPECT_FALSE(s.factory->IsAllDead()) << "a live bonus enemy counts while it flies";

    int reports = 0;
    // The factory's own callback is kept and called from the counting wrapper, because it is what
    // removes the enemy; replacing it outright would leave the body in the scene.
    auto remove = ai->OnFinish;
    ai->OnFinish = [&] {
        ++reports;
        remove();
    };
    Handle<Node> body = bonus->Body;
    int gone = -1;
    // The loop goes on after the body has gone, so a second report would be counted too.
    for (int f = 0; f < 120; ++f) {
        s.Frame();
        if (gone < 0 && !body) gone = f;
    }
    EXPECT_EQ(reports, 1);
    // 3 units at 3 units/s, less the arrival radius.
    EXPECT_NEAR(gone / 60.0f, 0.8f, 0.2f);
    EXPECT_TRUE(ai->FinishMove());
    const auto& enemies = s.factory->Enemies();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[1], nullptr) << "its slot stays, empty";
    // The one death is the stander's; the flyer's removal adds none, and its empty slot does not
    // hold up IsAllDead.
    EXPECT_EQ(s.factory->DeadCount(), 1);
    EXPECT_TRUE(s.factory->IsAllDead());
}
