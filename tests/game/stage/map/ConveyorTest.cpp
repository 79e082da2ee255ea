// Belts: the push on the top face only, never slowing a faster body, the
// opening's near-stop, and the belt animation's rate.
#include "game/stage/map/Conveyor.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsMaterial.h"
#include "game/stage/map/BeltConveyor.h"
#include "tests/game/stage/map/MapTestScene.h"

using namespace engine;
using game::Conveyor;

namespace {

struct BeltScene : maptest::MapScene {
    Conveyor* belt;
    BeltScene(float speed) {
        Node* n = Box("Belt", {0, 0}, {6.0f, 0.5f}, false);
        belt = n->AddComponent<Conveyor>();
        belt->SetSpeed(speed);
    }
    // A frictionless crate, so only the belt changes its speed along x.
    Rigidbody* Crate(glm::vec2 at, glm::vec2 velocity, bool gravity = true) {
        Node* n = Box("Crate", at, {0.5f, 0.5f}, true);
        n->GetComponent<Collider>()->SetSharedMaterial(PhysicsMaterial::Create(0.0f));
        auto* body = n->GetComponent<Rigidbody>();
        body->SetUseGravity(gravity);
        body->SetVelocity(velocity);
        return body;
    }
};

struct ResetMoveOther {
    ~ResetMoveOther() { Conveyor::enableMoveOther = true; }
};

}  // namespace

TEST(MapConveyor, CarriesWhatLiesOnItsTopUpToItsSpeed) {
    ResetMoveOther reset;
    struct Case {
        float speed, startVx;
        bool moveOther;
        float expected;
    };
    const Case cases[] = {
        {3, 0, true, 3},         // brought up to the belt's speed
        {3, 5, true, 5},         // a faster crate keeps its speed
        {-3, 0, true, -3},       // the other way
        {-3, -5, true, -5},      // faster that way too
        {3, -1, true, 3},        // moving against the belt: turned round
        {3, 0, false, 0.0003f},  // during the opening, next to nothing
    };
    for (const Case& c : cases) {
        BeltScene s(c.speed);
        Conveyor::enableMoveOther = c.moveOther;
        Rigidbody* crate = s.Crate({0, 0.5f}, {c.startVx, 0});
        s.Step(5);
        EXPECT_NEAR(crate->Velocity().x, c.expected, 1e-4f) << c.speed << " " << c.startVx;
    }
}

TEST(MapConveyor, LeavesBodiesTouchingItsSideOrUnderside) {
    BeltScene s(3);
    // Pressed against the right-hand end, and pushed up against the underside.
    Rigidbody* side = s.Crate({3.25f, 0}, {-0.5f, 0}, false);
    Rigidbody* below = s.Crate({1.0f, -0.5f}, {0, 0.5f}, false);
    s.Step(5);
    EXPECT_LT(side->Velocity().x, 0.01f);
    EXPECT_NEAR(below->Velocity().x, 0.0f, 1e-5f);
}

TEST(MapConveyor, BeltAnimationRateFollowsTheSpeedOnlyWhenItChanges) {
    maptest::MapScene s;
    Node* n = s.scene.CreateRoot("Belt");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddFloat("AnimationSpeed", 0.0f);
    controller->AddState(0, "Run");
    auto* belt = n->AddComponent<game::BeltConveyor>();
    belt->animator = n->AddComponent<Animator>(controller);

    belt->SetSpeed(2);
    EXPECT_FLOAT_EQ(belt->animator->GetFloat("AnimationSpeed"), 1.28f);
    EXPECT_FLOAT_EQ(belt->lastAnimationSpeed, 1.28f);

    // Turned round at the same speed: the rate stands and nothing is written.
    belt->animator->SetFloat("AnimationSpeed", 99.0f);
    belt->SetSpeed(-2);
    EXPECT_FLOAT_EQ(belt->animator->GetFloat("AnimationSpeed"), 99.0f);
    EXPECT_FLOAT_EQ(belt->Speed(), -2.0f);

    belt->SetSpeed(0);
    EXPECT_FLOAT_EQ(belt->animator->GetFloat("AnimationSpeed"), 0.0f);
}
