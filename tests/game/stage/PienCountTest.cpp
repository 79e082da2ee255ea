// The enemy counter: kills out of the bonus enemies on a bonus stage, the
// enemies still standing otherwise.
#include "game/stage/PienCount.h"

#include <gtest/gtest.h>

#include "tests/game/stage/StageTestScene.h"

TEST(PienCountTest, ShowsKillsOfTheBonusEnemiesOrTheEnemiesLeft) {
    stagetest::StageScene t;
    for (int i = 0; i < 4; ++i) {
        auto record = std::make_shared<game::EnemyData>();
        record->ai = std::make_shared<game::EnemyAI>();
        if (i == 2) record->ai->Dead(game::EnemyDamageType::Normal);
        t.enemies->Add(record);
    }
    t.enemies->Add(nullptr);  // a bonus enemy that got away
    engine::Node* label = t.scene.CreateRoot("Count");
    auto* count = label->AddComponent<game::PienCount>();
    count->stage = t.stage;
    count->countText = label->AddComponent<engine::Text>();

    count->Update();
    EXPECT_EQ(count->countText->text, "3");

    count->CountKilledMode = true;
    t.enemies->dead = 3;
    t.mapManager->bonus_spawn_max = 5;
    count->Update();
    EXPECT_EQ(count->countText->text, "3 / 5");
}
