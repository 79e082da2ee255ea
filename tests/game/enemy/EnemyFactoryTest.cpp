// The enemy factory: enemies from map cells, death and its counting, the
// pacing of death effects, the stage-wide questions, damage, bonus enemies
// leaving, and stopping and clearing.
#include "game/enemy/EnemyFactory.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/enemy/EnemyAI_Move.h"
#include "game/enemy/EnemyHitReceiver.h"
#include "tests/game/enemy/EnemyTestScene.h"

using namespace engine;
using enemy_test::EnemyScene;
using game::EnemyAI;
using game::EnemyDamageType;
using game::EnemyFactory;

// Places cells as text and expects enemies in reading order, top row first and left to right. A
// cell at column x of row y gives an enemy at (x, y - 0.5), and a cell whose text is an enemy's
// text plus "e" is the far end of that enemy's patrol.
TEST(EnemyFactory, CellsBecomeEnemiesHalfACellDown) {
    EnemyScene s;
    // Worked example: 敵N1 in column 0 of row 1 stands at (0, 0.5). Its marker 敵N1e is in column 1
    // of row 2, so its patrol ends at (1, 1.5). The 敵N1 in the bottom row finds that same marker.
    s.Map({",敵N1e,敵M2,,敵N9e,敵F5",  // y = 2
           "敵N1,,,敵F3,",             // y = 1
           ",敵N1,,,敵F3e"});          // y = 0
    s.factory->ReadForNewStage();
    const auto& enemies = s.factory->Enemies();
    ASSERT_EQ(enemies.size(), 5u);  // markers place nothing, a lone marker neither
    struct Expect {
        const char* model;
        glm::vec2 at;
        const char* kind;
        std::optional<glm::vec2> end;
    } expect[] = {
        {EnemyFactory::kWalkTemplateM, {2, 1.5f}, "stand", std::nullopt},
        // A flyer without a marker stands too.
        {EnemyFactory::kFlyTemplate, {5, 1.5f}, "stand", std::nullopt},
        {EnemyFactory::kWalkTemplate, {0, 0.5f}, "move", glm::vec2(1, 1.5f)},
        {EnemyFactory::kFlyTemplate, {3, 0.5f}, "fly", glm::vec2(4, -0.5f)},
        // The same text again: the first marker in reading order.
        {EnemyFactory::kWalkTemplate, {1, -0.5f}, "move", glm::vec2(1, 1.5f)},
    };
    for (size_t i = 0; i < 5; ++i) {
        const auto& e = *enemies[i];
        // Has to be an assertion that stops the test, because the lines below dereference both the
        // body and the behaviour.
        ASSERT_TRUE(e.Body && e.ai) << i;
        EXPECT_EQ(e.Body->Name(), expect[i].model) << i;
        EXPECT_EQ(e.Body->Parent(), s.clones) << i;
        EXPECT_NEAR(e.Body->Position().x, expect[i].at.x, 1e-5f) << i;
        EXPECT_NEAR(e.Body->Position().y, expect[i].at.y, 1e-5f) << i;
        EXPECT_NEAR(e.Body->LocalEulerAngles().y, 180.0f, 1e-3f) << i;
        EXPECT_STREQ(e.ai->Kind(), expect[i].kind) << i;
        // The cast succeeds for the flying patrol as well as the walking one, so an enemy has
        // patrol points exactly when its text has a marker.
        auto* patrol = dynamic_cast<game::EnemyAI_Move*>(e.ai.get());
        ASSERT_EQ(patrol != nullptr, expect[i].end.has_value()) << i;
        if (patrol) {
            EXPECT_EQ(glm::vec2(patrol->startWorldPosition), expect[i].at) << i;
            EXPECT_EQ(glm::vec2(patrol->endWorldPosition), *expect[i].end) << i;
        }
        EXPECT_EQ(e.ai->state(), EnemyAI::eState::Normal);
        EXPECT_EQ(e.hp, 1);
        EXPECT_EQ(e.maxHp, 1);
        ASSERT_TRUE(e.Blood && e.Fukidashi && e.Ex) << i;
        EXPECT_FALSE(e.Blood->ActiveSelf());
        // The receiver holds its behaviour weakly. Locking it must give the very object the enemy
        // data owns, or hits would reach nothing.
        EXPECT_EQ(e.Body->GetComponent<game::EnemyHitReceiver>()->ai.lock(), e.ai);
    }
    // A new stage starts over.
    s.Map({"敵N1"});
    // The second read has to drop the first stage's five enemies with their clones. Otherwise six
    // enemies and 24 nodes would be left.
    s.factory->ReadForNewStage();
    EXPECT_EQ(s.factory->Enemies().size(), 1u);
    EXPECT_EQ(s.clones->ChildCount(), 4);  // one enemy, its blood, balloon and mark
}

TEST(EnemyFactory, AMissingTemplateLeavesOutItsKindWithAnError) {
    EnemyScene s;
    // Destroyed at once rather than at the end of a frame, so the template is already gone when
    // the cells are read.
    DestroyImmediate(s.src->FindChild(EnemyFactory::kFlyTemplate));
    s.Map({"敵N1,敵F1,敵M1"});
    // Zeroed just before the read, so that the one error counted below comes from the missing
    // flying template and not from building the scene.
    Log::ResetCounts();
    s.factory->ReadForNewStage();
    EXPECT_EQ(s.factory->Enemies().size(), 2u);
    EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST(EnemyFactory, DeathCountsOnceAndEffectsFollowAtLeastATenthApart) {
    EnemyScene s;
    auto a = s.Enemy({0, 0}), b = s.Enemy({3, 0});
    s.Frame();
    // Both die in one step (from contact handlers).
    EXPECT_TRUE(s.factory->Dead(a->ai.get(), EnemyDamageType::Piercing));
    // A second death in the same step is accepted and counted straight away; only its effect has
    // to wait its turn.
    EXPECT_TRUE(s.factory->Dead(b->ai.get(), EnemyDamageType::Normal));
    // Dying twice is refused: the count stays at 2, and the damage type stays the Piercing of the
    // first call instead of turning into Poison.
    EXPECT_FALSE(s.factory->Dead(a->ai.get(), EnemyDamageType::Poison));
    EXPECT_EQ(s.factory->DeadCount(), 2);
    EXPECT_EQ(s.factory->dead_tasks.size(), 2u);  // the refused one queued nothing
    EXPECT_EQ(a->ai->deadType(), EnemyDamageType::Piercing);
    EXPECT_EQ(a->hp, 0);

    // The balloon shows when an enemy's effect runs.
    double shown[2] = {-1, -1};
    // No frame runs between the deaths and this reading, so the first effect is due exactly one
    // frame later.
    const double start = Time::GameTime();
    for (int f = 0; f < 30; ++f) {
        s.Frame();
        for (int i = 0; i < 2; ++i)
            if (shown[i] < 0 && (i ? b : a)->Fukidashi->ActiveSelf()) shown[i] = Time::GameTime();
    }
    EXPECT_NEAR(shown[0] - start, 1.0 / 60.0, 1e-6) << "at the next frame";
    // A tenth of a second is six frames at 60 per second. The small tolerance absorbs rounding in
    // the summed frame times, and the upper bound of two more frames allows for the effect
    // starting on a frame boundary.
    EXPECT_GE(shown[1] - shown[0], 0.1 - 1e-6);
    EXPECT_LE(shown[1] - shown[0], 0.1 + 2.0 / 60.0);
    EXPECT_EQ(s.factory->DeadCount(), 2);
}

TEST(EnemyFactory, PausedBehavioursStillPlayTheirDeathEffects) {
    EnemyScene s;
    auto a = s.Enemy({0, 0});
    s.factory->pauseEnemy = true;
    // Queued while behaviours are paused. The effect must still run in the next frame, so the
    // queue can't depend on the pause flag.
    s.factory->Dead(a->ai.get(), EnemyDamageType::Normal);
    s.Frame();
    EXPECT_TRUE(a->Fukidashi->ActiveSelf());
    s.factory->ClearAll();
    EXPECT_TRUE(s.factory->pauseEnemy) << "clearing leaves it";
}

TEST(EnemyFactory, AllDeadAndAllEffectsEnded) {
    EnemyScene s;
    // With no enemies both questions answer yes, so code that waits for a cleared stage has to
    // know by other means whether there were enemies at all.
    EXPECT_TRUE(s.factory->IsAllDead()) << "no enemies";
    EXPECT_TRUE(s.factory->IsAllEndDeadEffect());
    // The block is centred at -0.5 and is 1 high, so its top lies at y = 0, right under the
    // enemies' feet. The bodies need it to come to rest.
    s.Floor({0, -0.5f}, {20, 1});
    auto a = s.Enemy({0, 0}), b = s.Enemy({3, 0});
    s.Frame(5);
    s.factory->Dead(a->ai.get(), EnemyDamageType::Normal);
    EXPECT_FALSE(s.factory->IsAllDead());
    s.factory->Dead(b->ai.get(), EnemyDamageType::Normal);
    EXPECT_TRUE(s.factory->IsAllDead());
    // The bodies settle, lie still 0.3 s, then the pools grow for 3 s.
    double started = -1;
    // The limit of 600 frames, 10 s, keeps the test from hanging if a body never settles; the
    // assertion after the loop then reports it.
    for (int f = 0; f < 600 && !s.factory->IsAllEndDeadEffect(); ++f) {
        s.Frame();
        // Takes the later of the two starts, since the stage-wide answer turns true only when the
        // last pool has finished growing.
        if (started < 0 && a->ai->startedDeadEff && b->ai->startedDeadEff)
            started = std::max(a->ai->bloodStartSec, b->ai->bloodStartSec);
    }
    ASSERT_TRUE(s.factory->IsAllEndDeadEffect());
    // Also catches the -1 left behind when the two effects were never both seen to have started.
    ASSERT_GE(started, 0.3);
    EXPECT_NEAR(Time::GameTime() - started, 3.0, 2.0 / 60.0);
}

TEST(EnemyFactory, DamageTakesHitPointsAndKillsAtZero) {
    struct Step {
        int damage;
        int hp;
        bool dead;
    };
    // Traced from 10 hit points: 10 - 3 = 7, then 7 + 5 = 12 is cut to 10, 10 - 9 = 1, and 1 - 4
    // is raised to 0, which kills. Healing a dead enemy by 3 changes its hit points but not its
    // state.
    const std::vector<Step> steps = {{3, 7, false}, {-5, 10, false},  // heals up to maxHp
                                     {9, 1, false}, {4, 0, true},     // clamped at 0
                                     {-3, 3, true},                   // dead stays dead
                                     {5, 0, true}};
    EnemyScene s;
    auto bonus = s.factory->CreateBonusEnemy({2, 3, 0}, {8, 3, 0});
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->Body->Name(), EnemyFactory::kFlyTemplate);
    EXPECT_NEAR(bonus->Body->Position().y, 3.0f, 1e-5f) << "no half-cell offset";
    EXPECT_EQ(bonus->maxHp, 10);
    for (const Step& step : steps) {
        s.factory->Damage(bonus->ai.get(), step.damage, EnemyDamageType::Normal);
        EXPECT_EQ(bonus->hp, step.hp) << step.damage;
        EXPECT_EQ(bonus->ai->isDead(), step.dead) << step.damage;
        EXPECT_EQ(bonus->ai->CurrentHp(), float(step.hp));
    }
    // The last step brings the hit points to 0 a second time, yet the enemy is counted as dead
    // only once.
    EXPECT_EQ(s.factory->DeadCount(), 1);
}

TEST(EnemyFactory, ABonusEnemyThatLeavesEmptiesItsSlot) {
    EnemyScene s;
    auto a = s.Enemy({0, 0});
    // Created between the two walkers so that it takes the middle slot, index 1. Closing the gap
    // would then visibly move the last enemy.
    auto bonus = s.factory->CreateBonusEnemy({4, 3, 0}, {9, 3, 0});
    auto c = s.Enemy({6, 0});
    s.factory->Dead(a->ai.get(), EnemyDamageType::Normal);
    s.factory->Dead(c->ai.get(), EnemyDamageType::Normal);
    EXPECT_FALSE(s.factory->IsAllDead());
    // Keeps its own handle to the body, which reads as null once the node is destroyed. The local
    // shared pointer likewise keeps the enemy data readable after the factory has let go of it.
    Handle<Node> body = bonus->Body;
    s.factory->RemoveData(bonus.get());
    const auto& enemies = s.factory->Enemies();
    ASSERT_EQ(enemies.size(), 3u);
    EXPECT_EQ(enemies[0], a);
    EXPECT_EQ(enemies[1], nullptr);
    EXPECT_EQ(enemies[2], c);
    EXPECT_FALSE(body) << "destroyed at once";
    EXPECT_EQ(bonus->ai, nullptr);
    // Leaving is not a death: the count stays at the two walkers, and the empty slot no longer
    // holds back the all-dead answer.
    EXPECT_EQ(s.factory->DeadCount(), 2);
    EXPECT_TRUE(s.factory->IsAllDead());
    s.Frame(3);  // the empty slot is skipped by the ticks
}

TEST(EnemyFactory, StoppingFreezesEveryPartAndClearingRemovesEverything) {
    EnemyScene s;
    s.Floor({0, -0.5f}, {20, 1});
    auto a = s.Enemy({0, 0}), b = s.Enemy({3, 0});
    // One enemy is killed and the other left alive, so stopping is tested on a dying body as well
    // as a standing one.
    s.factory->Dead(b->ai.get(), EnemyDamageType::Normal);
    s.Frame(3);
    s.factory->StopAllCreatedEnemyRigidbody();
    for (const auto& e : {a, b}) {
        ASSERT_EQ(e->ai->Rigidbodies().size(), 3u);  // root, pelvis, leg
        for (const auto& [collider, body] : e->ai->Rigidbodies()) {
            EXPECT_FALSE(collider->Enabled());
            EXPECT_TRUE(body->IsKinematic());
        }
    }
    s.factory->ClearAll();
    EXPECT_TRUE(s.factory->Enemies().empty());
    EXPECT_EQ(s.factory->DeadCount(), 0);
    EXPECT_TRUE(s.factory->dead_tasks.empty());
    // Checked before another frame runs, so the clones must be removed at once and not by a
    // deferred destroy. The frame afterwards shows that ticking an emptied factory works.
    EXPECT_EQ(s.clones->ChildCount(), 0);
    s.Frame();
}
