// The standing behaviour: the ragdoll switch, the death effect (blood pool or
// poison tint), and the death presentation's sounds and balloon.
#include "game/enemy/EnemyAI.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/frame/GlobalObject.h"
#include "game/sound/SoundManager.h"
#include "tests/game/enemy/EnemyTestScene.h"

using namespace engine;
using enemy_test::EnemyScene;
using game::EnemyAI;
using game::EnemyDamageType;

namespace {

bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f &&
           std::abs(a.b - b.b) < 1e-5f && std::abs(a.a - b.a) < 1e-5f;
}

}  // namespace

TEST(EnemyAI, TheRagdollSwitchHandsTheRootsMotionToTheParts) {
    EnemyScene s;
    auto e = s.Enemy({0, 6});
    EnemyAI& ai = *e->ai;
    ASSERT_TRUE(ai.hipTransform && ai.hipRigidbody && ai.bodyRenderer);
    EXPECT_EQ(ai.hipTransform->Name(), "pelvis");
    ASSERT_EQ(ai.partsColliders.size(), 3u);
    auto check = [&](bool ragdoll) {
        for (const auto& [collider, body] : ai.Rigidbodies()) {
            const bool root = collider->GetNode() == e->Body.Get();
            EXPECT_EQ(collider->Enabled(), root != ragdoll) << collider->GetNode()->Name();
            EXPECT_EQ(body->IsKinematic(), root == ragdoll) << collider->GetNode()->Name();
        }
    };
    check(false);
    // Standing, it falls as one body; the parts ride along.
    s.Frame(30);
    const glm::vec2 v = ai.bodyRigidBody->Velocity();
    ASSERT_LT(v.y, -3.0f);
    const glm::vec3 hips = ai.hipTransform->Position();
    ai.Dead(EnemyDamageType::Normal);
    check(true);
    EXPECT_EQ(ai.state(), EnemyAI::eState::Dead);
    EXPECT_FALSE(ai.animator->Enabled());
    for (const auto& [collider, body] : ai.Rigidbodies())
        if (collider->GetNode() != e->Body.Get()) EXPECT_EQ(body->Velocity(), v);
    // The parts go on from where the body was, not from where they spawned.
    const double t0 = Time::FixedTime();
    s.Frame(3);
    const float dt = float(Time::FixedTime() - t0);
    EXPECT_NEAR(ai.hipTransform->Position().y, hips.y + v.y * dt, 0.1f);
    EXPECT_GT(ai.hipRigidbody->Velocity().y, v.y - 1.0f);
}

TEST(EnemyAI, APoisonedBodyTurnsGreenAndBleedsNot) {
    EnemyScene s;
    s.Floor({0, -0.5f}, {20, 1});
    auto poisoned = s.Enemy({0, 0}), other = s.Enemy({3, 0});
    s.Frame(3);
    poisoned->ai->Dead(EnemyDamageType::Poison);
    s.Frame();
    const Color green =
        enemy_test::kBodyColor + (Color(0.41f, 1.0f, 0.49f, 1.0f) - enemy_test::kBodyColor) * 0.9f;
    // Every part drawn in the body colour, and no other enemy's.
    for (Renderer* r : poisoned->Body->GetComponentsInChildren<Renderer>(true))
        EXPECT_TRUE(Near(r->SharedMaterial()->color, green)) << r->GetNode()->Name();
    for (Renderer* r : other->Body->GetComponentsInChildren<Renderer>(true))
        EXPECT_TRUE(Near(r->SharedMaterial()->color, enemy_test::kBodyColor));
    s.Seconds(5.0f);
    EXPECT_TRUE(poisoned->ai->isEndDeadEffest());
    EXPECT_EQ(poisoned->Blood->LocalScale(), glm::vec3(0.0f));
}

TEST(EnemyAI, TheBloodPoolGrowsOnTheFirstDefaultFloorBelowTheHips) {
    struct Case {
        const char* what;
        float floorTop;   // the "Default" floor under the body
        bool enemyShelf;  // an "Enemy"-layer shelf between, which the ray ignores
        bool pool;
    } cases[] = {
        {"on the floor it lies on", 0.0f, false, true},
        {"past a shelf of the Enemy layer", -4.0f, true, true},
        {"nothing within 10 units", -12.0f, true, false},
    };
    for (const Case& c : cases) {
        EnemyScene s;
        s.Floor({0, c.floorTop - 0.5f}, {20, 1});
        // Held up by a ledge that leaves once it has died.
        Node* ledge = s.Floor({0, 1.5f}, {20, 1}, "Ledge");
        if (c.enemyShelf) s.Floor({0, 1.0f}, {20, 0.2f}, "Shelf")->SetLayer(PhysicsLayers::kEnemy);
        auto e = s.Enemy({0, 2.0f});
        s.Frame(3);
        e->ai->Dead(EnemyDamageType::Piercing);
        DestroyImmediate(ledge);
        if (c.enemyShelf) {
            s.Seconds(2.0f);
            ASSERT_TRUE(e->ai->startedDeadEff) << c.what << ": lies on the shelf";
        } else {
            for (int f = 0; f < 600 && !e->ai->startedDeadEff; ++f) s.Frame();
            ASSERT_TRUE(e->ai->startedDeadEff) << c.what;
        }
        const double start = e->ai->bloodStartSec;
        const glm::vec3 hips = e->ai->hipTransform->Position();
        EXPECT_EQ(e->Blood->ActiveSelf(), c.pool) << c.what;
        if (!c.pool) continue;
        EXPECT_NEAR(e->Blood->Position().x, hips.x, 0.01f) << c.what;
        EXPECT_NEAR(e->Blood->Position().y, c.floorTop, 1e-3f) << c.what;
        s.Seconds(1.5f);
        EXPECT_NEAR(e->Blood->LocalScale().x, float(Time::GameTime() - start) / 3.0f, 0.02f);
        EXPECT_FALSE(e->ai->isEndDeadEffest());
        s.Seconds(1.6f);
        EXPECT_EQ(e->Blood->LocalScale(), glm::vec3(1.0f)) << c.what;
        EXPECT_TRUE(e->ai->isEndDeadEffest()) << c.what;
    }
}

TEST(EnemyAI, ABodyThatKeepsSlidingNeverStartsItsEffect) {
    EnemyScene s;
    s.Floor({0, -0.5f}, {200, 1});
    auto e = s.Enemy({0, 0});
    s.Frame(3);
    e->ai->Dead(EnemyDamageType::Normal);
    for (int f = 0; f < 240; ++f) {
        e->ai->hipRigidbody->SetVelocity({2.0f, 0.0f});
        s.Frame();
    }
    EXPECT_FALSE(e->ai->startedDeadEff);
    EXPECT_FALSE(e->ai->isEndDeadEffest());
}

TEST(EnemyAI, TheDeathPresentationPlaysItsSoundAndTheBalloonCries) {
    struct Case {
        EnemyDamageType type;
        const char* sound;
    } cases[] = {{EnemyDamageType::Poison, "se_water_drown"},
                 {EnemyDamageType::Piercing, "damage7"},
                 {EnemyDamageType::Normal, "se_punchi"},
                 {EnemyDamageType::Explosion, "se_punchi"}};
    for (const Case& c : cases) {
        EnemyScene s;
        Node* core = s.scene.CreateRoot("SystemCore");
        core->AddComponent<game::GlobalObject>();
        auto* sound = core->AddComponent<game::SoundManager>();
        auto e = s.Enemy({0, 0});
        s.Frame(2);
        s.factory->Dead(e->ai.get(), c.type);
        s.Frame();
        EXPECT_TRUE(sound->seplayed_time_map.count(c.sound)) << c.sound;
        EXPECT_TRUE(e->Fukidashi->ActiveSelf());
        EXPECT_FALSE(sound->seplayed_time_map.count("se_pien_voice"));
        // The balloon's animation calls its event, whatever its number.
        e->Fukidashi->SendMessage("CallEvent", 7);
        EXPECT_TRUE(sound->seplayed_time_map.count("se_pien_voice"));
        // The balloon stays by the hips, in front of them.
        const glm::vec3 hips = e->ai->hipTransform->Position();
        EXPECT_EQ(e->Fukidashi->Position(), hips - glm::vec3(0, 0, 1));
    }
}

TEST(EnemyAI, TheWarningPlaysOnceEachTimeTheAimComesOntoALivingEnemy) {
    EnemyScene s;
    Node* core = s.scene.CreateRoot("SystemCore");
    core->AddComponent<game::GlobalObject>();
    auto* sound = core->AddComponent<game::SoundManager>();
    int warnings = 0;
    auto e = s.Enemy({0, 0});
    EnemyAI& ai = *e->ai;
    // Aim (per frame), then whether the mark shows and the warning sounds.
    struct Frame {
        bool aimed;
        bool shown;
        bool warns;
    } frames[] = {{false, false, false}, {true, true, true},    {true, true, false},
                  {true, true, false},   {false, false, false}, {true, true, true}};
    for (const Frame& f : frames) {
        ai.isFear = f.aimed;
        sound->seplayed_time_map.clear();
        s.Frame();
        const bool warned = sound->seplayed_time_map.count("se_warning") > 0;
        warnings += warned;
        EXPECT_EQ(warned, f.warns) << warnings;
        EXPECT_EQ(e->Ex->ActiveSelf(), f.shown);
        EXPECT_EQ(ai.animator->GetBool("fear"), f.aimed);
        EXPECT_EQ(ai.animator->GetLayerWeight(1), f.aimed ? 1.0f : 0.0f);
    }
    // The mark stands over the hips' spot, in front of the body.
    const glm::vec3 hips = ai.hipTransform->Position();
    EXPECT_EQ(e->Ex->Position(), hips + glm::vec3(0, -EnemyAI::kExBelowHips, -EnemyAI::kExInFront));

    // Dead, it fears nothing, whatever the loop last wrote.
    s.factory->Dead(&ai, EnemyDamageType::Normal);
    sound->seplayed_time_map.clear();
    s.Frame();
    EXPECT_FALSE(e->Ex->ActiveSelf());
    EXPECT_FALSE(sound->seplayed_time_map.count("se_warning"));
    EXPECT_FALSE(ai.animator->GetBool("fear"));
}

TEST(EnemyAI, ARagdollGetsUpAfterLyingStillHalfASecondOnTheFloorItLiesOn) {
    EnemyScene s;
    s.Floor({0, -0.5f}, {30, 1});
    // Knocked off a ledge 2 units up, it lands on the floor below.
    Node* ledge = s.Floor({0, 1.5f}, {3, 1}, "Ledge");
    auto e = s.Enemy({0, 2.0f});
    EnemyAI& ai = *e->ai;
    s.Frame(3);
    ai.StartRagDoll();
    EXPECT_EQ(ai.state(), EnemyAI::eState::Ragdoll);
    EXPECT_FALSE(ai.animator->Enabled());
    DestroyImmediate(ledge);
    ai.hipRigidbody->SetVelocity({2.5f, 0.0f});
    double stillSince = -1;
    for (int f = 0; f < 600 && ai.state() == EnemyAI::eState::Ragdoll; ++f) {
        s.Frame();
        const bool still = ai.hipRigidbody->Speed() < 0.1f;
        if (!still) stillSince = -1;
        if (still && stillSince < 0) stillSince = Time::GameTime();
    }
    ASSERT_EQ(ai.state(), EnemyAI::eState::GetUp);
    EXPECT_GE(Time::GameTime() - stillSince, 0.5 - 1e-6);
    EXPECT_LE(Time::GameTime() - stillSince, 0.5 + 3.0 / 60.0);
    EXPECT_TRUE(ai.animator->Enabled());
    // Standing: the root under the hips, on the floor's top at y 0, and the
    // parts back to riding along.
    const glm::vec3 hips = ai.hipTransform->Position();
    EXPECT_NEAR(e->Body->Position().x, hips.x, 1e-4f);
    EXPECT_NEAR(e->Body->Position().y, 0.0f, 1e-3f);
    EXPECT_EQ(ai.storedHipsPosition, hips);
    for (const auto& [collider, body] : ai.Rigidbodies())
        EXPECT_EQ(collider->Enabled(), collider->GetNode() == e->Body.Get());

    // The fallen pose holds against the animator (the hand-over takes no
    // time, so the pose stays); it is still getting up.
    s.Frame(30);
    EXPECT_EQ(ai.state(), EnemyAI::eState::GetUp);
    EXPECT_NEAR(ai.hipTransform->Position().x, hips.x, 1e-3f);
    EXPECT_NEAR(ai.hipTransform->Position().y, hips.y, 1e-3f);
    EXPECT_NEAR(e->Body->Position().y, 0.0f, 0.02f) << "stands on the floor";
    // And it can be knocked down again.
    ai.StartRagDoll();
    EXPECT_EQ(ai.state(), EnemyAI::eState::Ragdoll);
}
