// A chained platform: when one chain breaks it lets go of the others and
// drops straight down, with one "se_sword".
#include "game/stage/map/BlockJoint.h"

#include <gtest/gtest.h>

#include "engine/physics/HingeJoint.h"
#include "tests/game/stage/map/MapTestScene.h"

using namespace engine;

TEST(MapBlockJoint, ABrokenChainDropsThePlatformStraightDown) {
    maptest::MapScene s;
    s.Step();
    Node* platform = s.Box("Platform", {2, 3}, {1.0f, 0.3f}, true);
    auto* body = platform->GetComponent<Rigidbody>();
    body->SetMass(8);
    body->SetConstraints(kFreezePositionX | kFreezeRotation);
    auto* joint = platform->AddComponent<game::BlockJoint>();
    joint->activeOnBreak.emplace_back(body);
    // Three chains too weak for the platform's weight (78 N): the solver puts
    // the load on one of them, which breaks; the platform lets go of the others.
    for (float x : {-0.4f, 0.0f, 0.4f}) {
        auto* hinge = platform->AddComponent<HingeJoint>();
        hinge->SetAnchor({x, 0.15f});
        hinge->SetBreakForce(30.0f);
        joint->joints.emplace_back(hinge);
    }
    const int before = s.EffectsPlayed();
    s.Step(3);
    ASSERT_TRUE(joint->breaked);
    EXPECT_TRUE(platform->GetComponents<HingeJoint>().empty());
    EXPECT_EQ(s.EffectsPlayed() - before, 1);
    EXPECT_EQ(body->Constraints(), uint32_t(kFreezePositionX | kFreezeRotation));

    // A sideways knock doesn't move it off its column.
    body->SetVelocity({3, 0});
    float lastY = platform->Position().y;
    for (int i = 0; i < 10; ++i) {
        s.Step();
        EXPECT_NEAR(platform->Position().x, 2.0f, 1e-3f) << i;
        EXPECT_LT(platform->Position().y, lastY) << i;
        lastY = platform->Position().y;
    }
    EXPECT_EQ(s.EffectsPlayed() - before, 1);
}

TEST(MapBlockJoint, HoldsWhileEveryChainHolds) {
    maptest::MapScene s;
    Node* platform = s.Box("Platform", {0, 0}, {1.0f, 0.3f}, true);
    auto* body = platform->GetComponent<Rigidbody>();
    body->SetConstraints(kFreezePositionX | kFreezeRotation);
    auto* joint = platform->AddComponent<game::BlockJoint>();
    joint->activeOnBreak.emplace_back(body);
    joint->joints.emplace_back(platform->AddComponent<HingeJoint>());
    s.Step(30);
    EXPECT_FALSE(joint->breaked);
    EXPECT_NEAR(platform->Position().y, 0.0f, 0.01f);
}
