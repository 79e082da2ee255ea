// Joints: hinge limits, fixed joints, breaking under load, lost bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Instantiate.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

struct BreakListener : Component {
    float force = -1;
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override {
        if (name != "OnJointBreak") return false;
        force = std::get<float>(arg);
        return true;
    }
};

// A 1 m bar hanging from a hinge to the world at its left end, held level.
struct Pendulum : PhysicsScene {
    Node* bar;
    HingeJoint* hinge;
    Pendulum() {
        bar = Box("Bar", {0.5f, 0}, {1, 0.1f}, true);
        hinge = bar->AddComponent<HingeJoint>();
        hinge->SetAnchor({-0.5f, 0});
    }
};

}  // namespace

TEST(PhysicsJoint, HingeHoldsItsAnchorAndLimits) {
    struct Case {
        bool limits;
        float lower, upper;
        float lowest;  // the angle it swings down to, about
    };
    const Case cases[] = {
        {false, 0, 0, -172},  // free: swings through straight down, nearly to the top
        {true, -30, 30, -30},
        {true, -120, 10, -120},
    };
    for (const Case& c : cases) {
        Pendulum s;
        if (c.limits) s.hinge->SetLimits(c.lower, c.upper);
        float lo = 0, hi = 0;
        for (int i = 0; i < 150; ++i) {
            s.Step();
            lo = std::min(lo, s.hinge->JointAngle());
            hi = std::max(hi, s.hinge->JointAngle());
            // The pivot end stays at the anchor.
            glm::vec3 pivot = s.bar->TransformPoint({-0.5f, 0, 0});
            ASSERT_NEAR(glm::length(glm::vec2(pivot)), 0.0f, 0.02f) << i;
        }
        EXPECT_NEAR(lo, c.lowest, 3.0f) << c.lower;
        if (c.limits) {
            EXPECT_LE(hi, c.upper + 1.0f) << c.lower;
        }
    }
}

TEST(PhysicsJoint, MirroredHingeMirrorsItsLimits) {
    Pendulum s;
    s.bar->SetPosition({-0.5f, 0, 0});
    s.bar->SetEulerAngles({0, 180, 0});  // the bar now reaches left of the pivot
    s.hinge->SetLimits(-30, 10);         // unmirrored, the bar would stop at -30
    s.Step(250);
    // It swings down the other way (counter-clockwise) and stops at the
    // mirrored limit, which reads as the lower limit in its own frame.
    EXPECT_NEAR(s.bar->GetComponent<Rigidbody>()->Rotation(), 30.0f, 1.5f);
    EXPECT_NEAR(s.hinge->JointAngle(), -30.0f, 1.5f);
}

TEST(PhysicsJoint, FixedJointWeldsTwoBodies) {
    PhysicsScene s;
    Node* a = s.Box("A", {0, 5}, {1, 1}, true);
    Node* b = s.Box("B", {1, 5}, {1, 1}, true);
    auto* weld = b->AddComponent<FixedJoint>();
    weld->SetConnectedBody(a->GetComponent<Rigidbody>());
    a->GetComponent<Rigidbody>()->SetAngularVelocity(90);
    s.Step(30);
    glm::vec3 d = b->Position() - a->Position();
    EXPECT_NEAR(glm::length(d), 1.0f, 0.02f);
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->Rotation(), b->GetComponent<Rigidbody>()->Rotation(),
                1.0f);
}

TEST(PhysicsJoint, OverloadedJointBreaksAfterTheStepAndReadsNull) {
    PhysicsScene s;
    // A 10 kg weight on a hinge that holds 50 N: gravity alone (98 N) breaks it.
    Node* weight = s.Box("Weight", {0, 0}, {1, 1}, true);
    weight->GetComponent<Rigidbody>()->SetMass(10);
    auto* listener = weight->AddComponent<BreakListener>();
    auto* weak = weight->AddComponent<HingeJoint>();
    weak->SetAnchor({0, 0.5f});
    weak->SetBreakForce(50);
    Handle<HingeJoint> handle(weak);
    // A 1 kg weight on an unbreakable hinge stays.
    Node* light = s.Box("Light", {3, 0}, {1, 1}, true);
    light->AddComponent<HingeJoint>()->SetAnchor({0, 0.5f});
    s.Step(2);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(weight->GetComponent<HingeJoint>(), nullptr);
    EXPECT_GT(listener->force, 50.0f);
    s.Step(20);
    EXPECT_LT(weight->Position().y, -0.5f);  // falling free
    EXPECT_NEAR(light->Position().y, 0.0f, 0.02f);
    EXPECT_NE(light->GetComponent<HingeJoint>(), nullptr);
}

TEST(PhysicsJoint, JointWithALostBodyGoesInert) {
    PhysicsScene s;
    Node* a = s.Box("A", {0, 0}, {1, 1}, true);
    a->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Node* b = s.Box("B", {0, -1}, {1, 1}, true);
    auto* hinge = b->AddComponent<HingeJoint>();
    hinge->SetAnchor({0, 0.5f});
    hinge->SetConnectedBody(a->GetComponent<Rigidbody>());
    s.Step(5);
    EXPECT_NEAR(b->Position().y, -1.0f, 0.02f);
    ASSERT_NE(hinge->GetB2Joint(), nullptr);
    DestroyImmediate(a);
    s.Step(20);
    EXPECT_EQ(hinge->GetB2Joint(), nullptr);
    EXPECT_LT(b->Position().y, -1.5f);  // no longer held, not pinned to the world
    // A disabled body drops its joints and gets them back when enabled.
    Node* c = s.Box("C", {5, 0}, {1, 1}, true);
    auto* pin = c->AddComponent<HingeJoint>();
    pin->SetAnchor({0, 0.5f});
    s.Step();
    c->GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_EQ(pin->GetB2Joint(), nullptr);
    c->GetComponent<Rigidbody>()->SetEnabled(true);
    s.Step();
    EXPECT_NE(pin->GetB2Joint(), nullptr);
}

TEST(PhysicsJoint, InstantiatedRagdollJoinsItsOwnParts) {
    PhysicsScene s;
    Node* tmpl = s.scene.CreateRoot("Figure");
    Node* torso = s.Box("Torso", {0, 5}, {0.4f, 0.6f}, true, tmpl);
    Node* arm = s.Box("Arm", {0.4f, 5}, {0.4f, 0.1f}, true, tmpl);
    auto* shoulder = arm->AddComponent<HingeJoint>();
    shoulder->SetAnchor({-0.2f, 0});
    shoulder->SetConnectedBody(torso->GetComponent<Rigidbody>());
    s.Step();
    Node* copy = Instantiate(*tmpl, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0), nullptr, &s.scene);
    s.Step();
    auto* copyJoint = copy->Find("Arm")->GetComponent<HingeJoint>();
    EXPECT_EQ(copyJoint->ConnectedBody(), copy->Find("Torso")->GetComponent<Rigidbody>());
    ASSERT_NE(copyJoint->GetB2Joint(), nullptr);
    EXPECT_EQ(copyJoint->GetB2Joint()->GetBodyA(),
              copy->Find("Torso")->GetComponent<Rigidbody>()->GetB2Body());
}
