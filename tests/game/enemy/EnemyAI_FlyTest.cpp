// The flying patrol: no gravity, slower, never turned round, and a flame
// the size of its hit points.
#include "game/enemy/EnemyAI_Fly.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/game/enemy/EnemyTestScene.h"

using namespace engine;
using enemy_test::EnemyScene;
using game::EnemyAI_Fly;

namespace {

// The tiny flying template with its flame at the path the behaviour looks in.
Node* AddFlame(EnemyScene& s) {
    Node* n = s.src->FindChild(game::EnemyFactory::kFlyTemplate);
    for (const char* name :
         {"test_char_02", "Game_engine", "Root", "pelvis", "spine_01", "spine_02", "Eff"})
        n = n->CreateChild(name);
    return n;
}

}  // namespace

TEST(EnemyAI_Fly, AFlyerHoversOnItsRouteWithAFlameOfItsHitPoints) {
    EnemyScene s;
    AddFlame(s);
    s.factory->EnemyHp = 4;
    s.Map({"敵F1,,,敵F1e", ",,,"});  // in the air: nothing below
    s.factory->ReadForNewStage();
    auto record = s.factory->Enemies().at(0);
    auto* flyer = dynamic_cast<EnemyAI_Fly*>(record->ai.get());
    ASSERT_TRUE(flyer);
    EXPECT_STREQ(flyer->Kind(), "fly");
    ASSERT_TRUE(flyer->FireEff);
    EXPECT_FALSE(flyer->bodyRigidBody->UseGravity());
    const float y = record->Body->Position().y;

    s.Frame(30);
    EXPECT_NEAR(record->Body->Position().x, 1.5f, 0.1f) << "3 units/s";
    EXPECT_NEAR(record->Body->Position().y, y, 1e-3f) << "holds its height";
    EXPECT_NEAR(record->Body->LocalEulerAngles().y, 180.0f, 1e-3f) << "never turned";
    EXPECT_EQ(flyer->FireEff->LocalScale(), glm::vec3(1.0f));

    struct Step {
        int damage;
        float flame;
    } steps[] = {{2, 0.5f}, {1, 0.25f}, {1, 0.0f}};
    for (const Step& step : steps) {
        s.factory->Damage(flyer, step.damage, game::EnemyDamageType::Normal);
        s.Frame();
        EXPECT_NEAR(flyer->FireEff->LocalScale().x, step.flame, 1e-6f) << step.damage;
    }
    EXPECT_TRUE(flyer->isDead());
    s.Frame(60);
    EXPECT_TRUE(s.factory->IsAllDead());
}
