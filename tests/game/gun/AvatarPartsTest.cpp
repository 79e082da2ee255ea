// Cloning a skin model by name and keeping the splash at the muzzle.
#include <gtest/gtest.h>

#include "GunTestScene.h"
#include "engine/core/Log.h"
#include "game/gun/AvatarSrc.h"
#include "game/gun/SplashEffTransformUpdater.h"

using namespace engine;
using gun_test::GunScene;

TEST(AvatarSrcTest, ClonesTheModelOfTheCharacterNameAtTheParentsOrigin) {
    GunScene s;
    Node* src = s.scene.CreateRoot("CharSrc");
    src->SetActive(false);
    auto* avatars = src->AddComponent<game::AvatarSrc>();
    // The models stand away from the origin on purpose: a clone of char_b that kept its offset
    // would land at (7, 2, 0) instead of on the parent at (1, 2, 0).
    src->CreateChild("char_a")->SetLocalPosition({3, 0, 0});
    src->CreateChild("char_b")->SetLocalPosition({6, 0, 0});
    Node* parent = s.scene.CreateRoot("Player");
    parent->SetPosition({1, 2, 0});

    Node* b = avatars->CloneChar("basic", 1, "char_b", parent);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name(), "char_b");
    EXPECT_EQ(b->Parent(), parent);
    EXPECT_EQ(b->Position(), glm::vec3(1, 2, 0));

    int errors = 0;
    int id =
        Log::AddListener([&](LogLevel l, std::string_view) { errors += l == LogLevel::Error; });
    // Index 0 does not serve as a fallback: an unknown name gives null and exactly one logged
    // error.
    EXPECT_EQ(avatars->CloneChar("basic", 0, "char_missing", parent), nullptr);
    // The listener writes to a local counter, so it is removed before that goes out of scope.
    Log::RemoveListener(id);
    EXPECT_EQ(errors, 1);
}

TEST(SplashEffTransformUpdaterTest, TheSplashSitsAlongTheShotAndPointsWithIt) {
    GunScene s;
    auto* splash = s.scene.CreateRoot("Splash")->AddComponent<game::SplashEffTransformUpdater>();
    Node* eff = s.scene.CreateRoot("Effect");
    splash->effTransform = eff;
    splash->startPointTransform = s.muzzle;
    s.muzzle->SetPosition({1, 2, 0});
    splash->v0 = {0, 15, 0};
    s.Frame();
    EXPECT_NEAR(eff->Position().x, 1.0f, 1e-5f);
    // The effect sits 1.53 from the start point in the direction of v0. The speed of 15 plays no
    // part in the distance.
    EXPECT_NEAR(eff->Position().y, 2.0f + 1.53f, 1e-5f);
    EXPECT_NEAR(eff->Position().z, -2.0f, 1e-5f);
    EXPECT_NEAR(eff->EulerAngles().z, 90.0f, 1e-3f);

    // This vector has length 5, so its direction is (-0.6, -0.8) and the offset is 1.53 times
    // that.
    splash->v0 = {-3, -4, 0};
    s.Frame();
    EXPECT_NEAR(eff->Position().x, 1.0f - 0.6f * 1.53f, 1e-5f);
    EXPECT_NEAR(eff->Position().y, 2.0f - 0.8f * 1.53f, 1e-5f);

    splash->startPointTransform = nullptr;  // relative to the world origin
    s.Frame();
    EXPECT_NEAR(eff->Position().x, -0.6f * 1.53f, 1e-5f);

    // This switches the effect's node, not the node that carries the updater.
    splash->SetActiveEffect(false);
    EXPECT_FALSE(eff->ActiveSelf());
    splash->SetActiveEffect(true);
    EXPECT_TRUE(eff->ActiveSelf());
}
