// The walking patrol: out to the end marker, round, and back, facing the
// way it walks; only a Normal enemy walks.
#include "game/enemy/EnemyAI_Move.h"

#include <gtest/gtest.h>

#include "tests/game/enemy/EnemyTestScene.h"

using namespace engine;
using enemy_test::EnemyScene;
using game::EnemyAI_Move;

namespace {

// A walker from its cell at x 0 to its marker at x 4, on a floor.
struct PatrolScene : EnemyScene {
    PatrolScene() {
        Floor({2, -1.0f}, {30, 1});
        Map({"敵N1,,,,敵N1e"});
        factory->ReadForNewStage();
        walker = dynamic_cast<EnemyAI_Move*>(factory->Enemies().at(0)->ai.get());
    }
    float X() const { return walker->body->Position().x; }
    float Yaw() const { return walker->body->LocalEulerAngles().y; }
    EnemyAI_Move* walker = nullptr;
};

}  // namespace

TEST(EnemyAI_Move, APatrollerTurnsAtItsEndMarkerAndWalksBack) {
    PatrolScene s;
    ASSERT_TRUE(s.walker);
    EXPECT_TRUE(s.walker->Loop);
    EXPECT_FALSE(s.walker->reverce);
    float furthest = 0.0f;
    int turnedAt = -1;
    for (int f = 0; f < 120 && turnedAt < 0; ++f) {
        s.Frame();
        furthest = std::max(furthest, s.X());
        if (s.walker->reverce) turnedAt = f;
        if (turnedAt < 0 && f > 2) EXPECT_NEAR(s.Yaw(), 0.0f, 1e-3f) << "faces +x going out";
    }
    ASSERT_GE(turnedAt, 0) << "never reached the marker";
    // At 4 units/s the 4 units take about a second, less the arrival radius.
    EXPECT_NEAR(turnedAt / 60.0f, 0.8f, 0.15f);
    EXPECT_GT(furthest, 3.2f);
    EXPECT_LT(furthest, 4.0f) << "it turns within the radius, not past the marker";
    EXPECT_TRUE(s.walker->animator->GetBool("moving"));
    EXPECT_NEAR(s.walker->body->Position().y, -0.5f, 0.05f) << "walks on the floor";

    // Back the other way, facing -x, until it turns at its own cell.
    s.Frame(5);
    EXPECT_LT(s.X(), furthest);
    EXPECT_NEAR(s.Yaw(), 180.0f, 1e-3f);
    for (int f = 0; f < 120 && s.walker->reverce; ++f) s.Frame();
    EXPECT_FALSE(s.walker->reverce) << "turned again at its start";
    EXPECT_LT(s.X(), 0.8f);
    EXPECT_FALSE(s.walker->FinishMove());
}

TEST(EnemyAI_Move, OnlyANormalEnemyWalks) {
    PatrolScene s;
    s.Frame(10);
    s.factory->Dead(s.walker, game::EnemyDamageType::Normal);
    const float x = s.X();
    s.Frame(30);
    EXPECT_EQ(s.X(), x) << "the dead root stays where it died";
    PatrolScene paused;
    paused.factory->pauseEnemy = true;
    paused.Frame(30);
    EXPECT_NEAR(paused.X(), 0.0f, 1e-4f);
}
