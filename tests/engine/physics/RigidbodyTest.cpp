// Rigidbody: node/body pose sync both ways, mirroring, scale, compound bodies,
// constraints, kinematic moves, forces and copies, bodies that come and go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Instantiate.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

constexpr float kEps = 1e-3f;

// Is there a collider at this world point?
bool Solid(PhysicsScene& s, glm::vec2 p) {
    return s.World().OverlapPoint(p, PhysicsLayers::kAllLayers) != nullptr;
}

}  // namespace

TEST(PhysicsRigidbody, DynamicBodyMovesItsNodeAndKeepsZ) {
    PhysicsScene s;
    Node* ball = s.Ball("Ball", {1, 5}, 0.5f);
    ball->SetPosition({1, 5, 3});
    s.Step(10);
    glm::vec3 p = ball->Position();
    EXPECT_LT(p.y, 5.0f - 0.1f);
    EXPECT_NEAR(p.x, 1.0f, kEps);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
    auto* rb = ball->GetComponent<Rigidbody>();
    EXPECT_NEAR(rb->Position().y, p.y, kEps);
    EXPECT_LT(rb->Velocity().y, -1.0f);
}

TEST(PhysicsRigidbody, MovedNodesMoveTheirBodies) {
    PhysicsScene s;
    // A dynamic body teleports with its node and keeps its velocity.
    Node* ball = s.Ball("Ball", {0, 10}, 0.5f);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0});
    s.Step();
    ball->SetPosition({-5, 2, 0});
    s.World().SyncTransforms();
    EXPECT_NEAR(rb->Position().x, -5.0f, kEps);
    EXPECT_NEAR(rb->Position().y, 2.0f, kEps);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, kEps);

    // A static collider follows its node, and so does one under a moved parent.
    Node* parent = s.scene.CreateRoot("Parent");
    Node* wall = s.Box("Wall", {3, 0}, {1, 1}, false, parent);
    s.Step();
    EXPECT_TRUE(Solid(s, {3, 0}));
    parent->SetPosition({0, 4, 0});
    s.Step();
    EXPECT_FALSE(Solid(s, {3, 0}));
    EXPECT_TRUE(Solid(s, {3, 4}));
    wall->SetLocalEulerAngles({0, 0, 45});
    EXPECT_TRUE(Solid(s, {3.0f + 0.65f, 4.0f}));  // a corner now sticks out along x

    // A kinematic body follows its node and its node stays where it was put.
    Node* lift = s.Box("Lift", {8, 0}, {2, 0.2f}, true);
    auto* liftBody = lift->GetComponent<Rigidbody>();
    liftBody->SetIsKinematic(true);
    s.Step(3);
    EXPECT_NEAR(lift->Position().y, 0.0f, kEps);
    lift->SetPosition({8, 1, 0});
    s.Step();
    EXPECT_NEAR(liftBody->Position().y, 1.0f, kEps);
    EXPECT_NEAR(lift->Position().y, 1.0f, kEps);
}

TEST(PhysicsRigidbody, RotationSyncsBothWays) {
    PhysicsScene s;
    Node* n = s.Box("Spinner", {0, 0}, {2, 0.2f}, true);
    auto* rb = n->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    n->SetEulerAngles({0, 0, 30});
    s.World().SyncTransforms();
    EXPECT_NEAR(rb->Rotation(), 30.0f, 0.01f);
    rb->SetAngularVelocity(90);                                    // degrees per second
    s.Step(50);                                                    // one second
    EXPECT_NEAR(n->EulerAngles().z, 30.0f + 90.0f * 0.95f, 6.0f);  // angular drag 0.05
    EXPECT_NEAR(n->EulerAngles().z, rb->Rotation(), 0.01f);
}

TEST(PhysicsRigidbody, MirroredNodeMirrorsShapesAndStaysMirrored) {
    PhysicsScene s;
    // A box offset to the right of its node: mirrored, it sits on the left.
    Node* n = s.scene.CreateRoot("Mirrored");
    auto* box = n->AddComponent<BoxCollider>();
    box->SetSize({1, 1});
    box->SetOffset({2, 0});
    s.Step();
    EXPECT_TRUE(Solid(s, {2, 0}));
    n->SetEulerAngles({0, 180, 0});
    s.Step();
    EXPECT_FALSE(Solid(s, {2, 0}));
    EXPECT_TRUE(Solid(s, {-2, 0}));

    // A mirrored dynamic figure turned by physics keeps its mirror.
    Node* fig = s.scene.CreateRoot("Figure");
    fig->SetPosition({0, 10, 0});
    fig->SetEulerAngles({0, 180, 0});
    auto* rb = fig->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* arm = fig->AddComponent<BoxCollider>();
    arm->SetSize({1, 0.2f});
    arm->SetOffset({1, 0});
    s.Step();
    EXPECT_TRUE(Solid(s, {-1, 10}));
    rb->SetAngularVelocity(90);
    s.Step(25);  // about 45 degrees counter-clockwise
    glm::vec3 right = fig->Right();
    EXPECT_LT(right.x, -0.5f);  // x axis still points left: mirrored
    // The arm's tip is where the mirrored node puts it.
    glm::vec3 tip = fig->TransformPoint({1.4f, 0, 0});
    EXPECT_TRUE(Solid(s, glm::vec2(tip)));
}

TEST(PhysicsRigidbody, NodeScaleScalesShapes) {
    struct Case {
        const char* what;
        glm::vec3 scale;
        glm::vec2 inside, outside;
    };
    const Case cases[] = {
        {"box x2", {2, 2, 1}, {0.9f, 0.9f}, {1.1f, 0}},
        {"box wide", {3, 1, 1}, {1.4f, 0}, {0, 0.6f}},
        {"circle x2", {2, 2, 1}, {0, 0.95f}, {0, 1.05f}},
        {"circle takes the larger scale", {1, 3, 1}, {1.4f, 0}, {1.6f, 0}},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        Node* n = s.scene.CreateRoot("Scaled");
        if (std::string(c.what).rfind("box", 0) == 0)
            n->AddComponent<BoxCollider>();
        else
            n->AddComponent<CircleCollider>();
        n->SetLocalScale(c.scale);
        s.Step();
        EXPECT_TRUE(Solid(s, c.inside)) << c.what;
        EXPECT_FALSE(Solid(s, c.outside)) << c.what;
    }
}

TEST(PhysicsRigidbody, CompoundBodyGathersChildColliders) {
    PhysicsScene s;
    Node* root = s.scene.CreateRoot("Body");
    root->SetPosition({0, 5, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(3);
    Node* left = s.Box("Left", {-1, 5}, {0.5f, 0.5f}, false, root);
    Node* right = s.Box("Right", {1, 5}, {0.5f, 0.5f}, false, root);
    Node* inner = root->CreateChild("Inner");
    auto* innerBody = inner->AddComponent<Rigidbody>();
    Node* innerShape = s.Box("InnerShape", {0, 8}, {0.2f, 0.2f}, false, inner);
    s.Step();
    auto* lc = left->GetComponent<BoxCollider>();
    EXPECT_EQ(lc->AttachedRigidbody(), rb);
    EXPECT_EQ(right->GetComponent<BoxCollider>()->AttachedRigidbody(), rb);
    // A nearer Rigidbody takes the colliders below it.
    EXPECT_EQ(innerShape->GetComponent<BoxCollider>()->AttachedRigidbody(), innerBody);
    EXPECT_NEAR(rb->GetB2Body()->GetMass(), 3.0f, kEps);

    // The body falls as one; children ride along.
    s.Step(10);
    EXPECT_NEAR(left->Position().y, root->Position().y, kEps);
    EXPECT_LT(root->Position().y, 5.0f);

    // Without the body, the colliders turn static where they are.
    rb->SetEnabled(false);
    s.World().SyncTransforms();
    EXPECT_EQ(lc->AttachedRigidbody(), nullptr);
    glm::vec2 at(left->Position());
    EXPECT_TRUE(Solid(s, at));
    s.Step(5);
    EXPECT_NEAR(left->Position().y, at.y, kEps);
    // And join it again when it comes back.
    rb->SetEnabled(true);
    s.World().SyncTransforms();
    EXPECT_EQ(lc->AttachedRigidbody(), rb);
}

TEST(PhysicsRigidbody, ConstraintsFreezeAxes) {
    struct Case {
        uint32_t constraints;
        bool xMoves, yMoves, turns;
    };
    const Case cases[] = {
        {kFreezeNone, true, true, true},       {kFreezePositionX, false, true, true},
        {kFreezePositionY, true, false, true}, {kFreezeRotation, true, true, false},
        {kFreezePosition, false, false, true},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        Node* n = s.Box("Box", {0, 0}, {1, 1}, true);
        auto* rb = n->GetComponent<Rigidbody>();
        rb->SetConstraints(c.constraints);
        s.Step();
        rb->SetVelocity({2, 3});
        rb->SetAngularVelocity(60);
        s.Step(10);
        glm::vec3 p = n->Position();
        EXPECT_EQ(std::abs(p.x) > 0.05f, c.xMoves) << c.constraints;
        EXPECT_EQ(std::abs(p.y) > 0.05f, c.yMoves) << c.constraints;
        EXPECT_EQ(std::abs(rb->Rotation()) > 1.0f, c.turns) << c.constraints;
    }
}

TEST(PhysicsRigidbody, KinematicMovePositionSweepsAndStops) {
    PhysicsScene s;
    Node* pusher = s.Box("Pusher", {0, 0.5f}, {1, 1}, true);
    auto* rb = pusher->GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    s.Box("Floor", {0, -0.5f}, {20, 1}, false);
    Node* crate = s.Box("Crate", {1.2f, 0.5f}, {1, 1}, true);
    s.Step(5);
    for (int i = 1; i <= 10; ++i) {
        rb->MovePosition({0.1f * float(i), 0.5f});
        s.Step();
        EXPECT_NEAR(pusher->Position().x, 0.1f * float(i), kEps);
    }
    EXPECT_NEAR(glm::length(rb->Velocity()), 0.0f, kEps);  // its own velocity is back
    EXPECT_GT(crate->Position().x, 1.2f + 0.05f);          // pushed, not passed through
    // Becoming kinematic stops a moving body.
    auto* crateBody = crate->GetComponent<Rigidbody>();
    crateBody->SetVelocity({5, 0});
    crateBody->SetIsKinematic(true);
    EXPECT_EQ(crateBody->Velocity(), glm::vec2(0.0f));
}

TEST(PhysicsRigidbody, ForceModes) {
    struct Case {
        ForceMode mode;
        float mass;
        float expectedVx;  // after one step of 0.02 s with (10, 0)
    };
    const Case cases[] = {
        {ForceMode::Force, 2, 10.0f / 2 * 0.02f},
        {ForceMode::Impulse, 2, 10.0f / 2},
        {ForceMode::Acceleration, 2, 10.0f * 0.02f},
        {ForceMode::VelocityChange, 2, 10.0f},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        Node* n = s.Ball("Ball", {0, 0}, 0.5f);
        auto* rb = n->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetMass(c.mass);
        s.Step();
        rb->AddForce({10, 0}, c.mode);
        s.Step();
        EXPECT_NEAR(rb->Velocity().x, c.expectedVx, 1e-3f) << int(c.mode);
        EXPECT_NEAR(rb->Speed(), c.expectedVx, 1e-3f);
    }
}

TEST(PhysicsRigidbody, ExplosionFallsOffLinearlyOverItsRadius) {
    struct Case {
        glm::vec2 at;
        float radius;
        glm::vec2 expected;  // velocity after an impulse of 10 on a 1 kg body
    };
    const Case cases[] = {
        {{1, 0}, 4, {10 * 0.75f, 0}},                           // a quarter of the way out
        {{0, -2}, 4, {0, -10 * 0.5f}},                          // half-way, below
        {{3, 0}, 4, {10 * 0.25f, 0}},  {{4.5f, 0}, 4, {0, 0}},  // beyond the radius
        {{0, 0}, 4, {0, 10}},                                   // at the centre: straight up
        {{-100, 0}, 0, {-10, 0}},                               // radius 0: full force anywhere
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        Node* n = s.Ball("Ball", c.at, 0.1f);
        auto* rb = n->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        s.Step();
        rb->AddExplosionForce(10, {0, 0}, c.radius, 0.0f, ForceMode::Impulse);
        EXPECT_NEAR(rb->Velocity().x, c.expected.x, 1e-3f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(rb->Velocity().y, c.expected.y, 1e-3f) << c.at.x << "," << c.at.y;
    }
    // The upwards modifier lifts what it hits.
    PhysicsScene s;
    auto* rb = s.Ball("Ball", {2, 0}, 0.1f)->GetComponent<Rigidbody>();
    s.Step();
    rb->AddExplosionForce(10, {0, 0}, 4, 1.0f, ForceMode::Impulse);
    EXPECT_GT(rb->Velocity().y, 1.0f);
}

TEST(PhysicsRigidbody, InstantiateCopiesSettingsNotBodies) {
    PhysicsScene s;
    Node* tmpl = s.scene.CreateRoot("Template");
    tmpl->SetPosition({0, 0, 0});
    auto* rb = tmpl->AddComponent<Rigidbody>();
    rb->SetMass(4);
    rb->SetUseGravity(false);
    rb->SetConstraints(kFreezeRotation);
    auto* capsule = tmpl->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(1.0f);
    capsule->SetIsTrigger(true);
    auto shared = PhysicsMaterial::Create(0.1f, 0.7f);
    capsule->SetSharedMaterial(shared);
    s.Step();
    Node* copy = Instantiate(*tmpl, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0), nullptr, &s.scene);
    s.Step();
    auto* rb2 = copy->GetComponent<Rigidbody>();
    auto* cap2 = copy->GetComponent<CapsuleCollider>();
    ASSERT_NE(rb2->GetB2Body(), nullptr);
    EXPECT_NE(rb2->GetB2Body(), rb->GetB2Body());
    EXPECT_FLOAT_EQ(rb2->Mass(), 4.0f);
    EXPECT_FALSE(rb2->UseGravity());
    EXPECT_EQ(rb2->Constraints(), uint32_t(kFreezeRotation));
    EXPECT_TRUE(cap2->IsTrigger());
    EXPECT_EQ(cap2->SharedMaterial(), shared);
    EXPECT_FLOAT_EQ(cap2->Radius(), 0.25f);
    EXPECT_EQ(cap2->AttachedRigidbody(), rb2);
    EXPECT_NEAR(rb2->Position().x, 5.0f, kEps);
    // A shared material edit reaches both; an own instance only its collider.
    shared->SetBounciness(0.2f);
    s.Step();
    EXPECT_FLOAT_EQ(capsule->Fixtures()[0]->GetRestitution(), 0.2f);
    EXPECT_FLOAT_EQ(cap2->Fixtures()[0]->GetRestitution(), 0.2f);
    cap2->Material().SetBounciness(0.9f);
    s.Step();
    EXPECT_FLOAT_EQ(capsule->Fixtures()[0]->GetRestitution(), 0.2f);
    EXPECT_FLOAT_EQ(cap2->Fixtures()[0]->GetRestitution(), 0.9f);
    // Destroying the copy frees its body; the template's stays.
    DestroyImmediate(copy);
    s.Step();
    EXPECT_NE(rb->GetB2Body(), nullptr);
}

TEST(PhysicsRigidbody, PolygonAndCapsuleShapes) {
    PhysicsScene s;
    // A concave L, cut into triangles.
    Node* l = s.scene.CreateRoot("L");
    l->AddComponent<PolygonCollider>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    Node* cap = s.scene.CreateRoot("Capsule");
    cap->SetPosition({10, 0, 0});
    auto* c = cap->AddComponent<CapsuleCollider>();
    c->SetRadius(0.5f);
    c->SetHeight(3);
    s.Step();
    EXPECT_TRUE(Solid(s, {0.5f, 1.5f}));
    EXPECT_TRUE(Solid(s, {1.5f, 0.5f}));
    EXPECT_FALSE(Solid(s, {1.5f, 1.5f}));     // the notch
    EXPECT_TRUE(Solid(s, {10, 1.4f}));        // the upper cap
    EXPECT_FALSE(Solid(s, {10.45f, 1.45f}));  // rounded off at the corner
    EXPECT_FALSE(Solid(s, {10, 1.6f}));
    // Degenerate input builds nothing and doesn't crash.
    l->GetComponent<PolygonCollider>()->SetPoints({{0, 0}, {1, 1}, {2, 2}});
    s.Step();
    EXPECT_FALSE(Solid(s, {0.5f, 1.5f}));
}

TEST(PhysicsRigidbody, ContinuousBodiesDontTunnel) {
    struct Case {
        bool worldSetting;
        CollisionDetection mode;
        bool passesThrough;
    };
    const Case cases[] = {
        {false, CollisionDetection::Discrete, true},  // the default: 6 m a step skips a thin wall
        {false, CollisionDetection::Continuous, false},
        {true, CollisionDetection::Discrete, false},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        s.World().SetContinuousPhysics(c.worldSetting);
        s.Box("Wall", {5, 0}, {0.2f, 4}, false);
        Node* shot = s.Ball("Shot", {0, 0}, 0.1f);
        auto* rb = shot->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetCollisionDetection(c.mode);
        rb->SetVelocity({300, 0});
        s.Step(3);
        EXPECT_EQ(shot->Position().x > 5.0f, c.passesThrough) << c.worldSetting << int(c.mode);
    }
}

TEST(PhysicsRigidbody, RemovingBodiesLeavesTheRestSimulatedParentsFirst) {
    // Free-falling balls, some removed; then bodies added. Every node left
    // follows its body, a body on a node below a moving body included: that
    // needs the parent written back first, whatever was removed before it.
    struct Case {
        std::vector<int> remove;
        bool destroy;  // else the Rigidbody is disabled
    } cases[] = {
        {{0}, true},     {{2}, true},        {{4}, true},
        {{0, 4}, false}, {{4, 1, 3}, false}, {{0, 1, 2, 3, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "removed " << c.remove.size() << " first " << c.remove[0]
                                        << " destroy " << c.destroy);
        PhysicsScene s;
        std::vector<Node*> balls;
        for (int i = 0; i < 5; ++i)
            balls.push_back(s.Ball("Ball" + std::to_string(i), {2.0f * float(i), 10}, 0.3f));
        auto rider = [&](const std::string& name, float x) {
            Node* carrier = s.Ball(name, {x, 10}, 0.3f);
            Node* r = s.Box(name + "Rider", {x + 1.5f, 10}, {0.4f, 0.4f}, true, carrier);
            return std::pair{carrier, r};
        };
        auto [carrier, carried] = rider("Carrier", 12);
        s.Step(2);
        for (int i : c.remove) {
            if (c.destroy)
                DestroyImmediate(balls[size_t(i)]);
            else
                balls[size_t(i)]->GetComponent<Rigidbody>()->SetEnabled(false);
        }
        auto [later, laterCarried] = rider("Later", 20);
        s.Step(10);

        std::vector<Node*> moving = {carrier, carried, later, laterCarried};
        for (int i = 0; i < 5; ++i) {
            bool removed = std::find(c.remove.begin(), c.remove.end(), i) != c.remove.end();
            if (!removed) moving.push_back(balls[size_t(i)]);
            if (removed && c.destroy)
                EXPECT_EQ(s.scene.FindRoot("Ball" + std::to_string(i)), nullptr);
            if (removed && !c.destroy) EXPECT_GT(balls[size_t(i)]->Position().y, 9.9f) << i;
        }
        for (Node* n : moving) {
            auto* rb = n->GetComponent<Rigidbody>();
            EXPECT_NEAR(n->Position().x, rb->Position().x, kEps) << n->Name();
            EXPECT_NEAR(n->Position().y, rb->Position().y, kEps) << n->Name();
            EXPECT_LT(n->Position().y, 9.85f) << n->Name();  // falling
        }
        // The ground, the moving bodies, and a static body per disabled one.
        int statics = c.destroy ? 0 : int(c.remove.size());
        EXPECT_EQ(s.World().BodyCount(), 1 + int(moving.size()) + statics);
    }
}

TEST(PhysicsRigidbody, BodyThatLeavesAndComesBackSimulatesAgain) {
    PhysicsScene s;
    Node* reference = s.Ball("Reference", {-2, 10}, 0.3f);
    Node* ball = s.Ball("Ball", {2, 10}, 0.3f);
    auto* rb = ball->GetComponent<Rigidbody>();
    s.Step(5);
    // Out and back before the next step: one body again, its velocity kept.
    rb->SetEnabled(false);
    rb->SetEnabled(true);
    s.Step(5);
    EXPECT_EQ(s.World().BodyCount(), 3);
    EXPECT_NEAR(ball->Position().y, reference->Position().y, kEps);
    // Out for a while: it stays put (its collider static), then falls on.
    rb->SetEnabled(false);
    float y = ball->Position().y;
    s.Step(5);
    EXPECT_FLOAT_EQ(ball->Position().y, y);
    rb->SetEnabled(true);
    s.Step(5);
    EXPECT_LT(ball->Position().y, y - 0.1f);
    EXPECT_NEAR(ball->Position().y, rb->Position().y, kEps);
    EXPECT_EQ(s.World().BodyCount(), 3);
}

TEST(PhysicsRigidbody, KinematicChildBodyFollowsItsFallingParent) {
    // A standing ragdoll: one dynamic body on the root, kinematic limbs below it.
    PhysicsScene s;
    Node* root = s.Ball("Root", {0, 10}, 0.5f);
    Node* limb = s.Box("Limb", {1, 10}, {0.3f, 0.3f}, true, root);
    limb->GetComponent<Rigidbody>()->SetIsKinematic(true);
    s.Step(40);
    const float fell = 10.0f - root->Position().y;
    ASSERT_GT(fell, 1.0f);
    auto* limbBody = limb->GetComponent<Rigidbody>();
    // The node follows its parent in the tree, and its body follows the node.
    EXPECT_NEAR(limb->Position().y, root->Position().y, kEps);
    EXPECT_NEAR(limbBody->Position().x, 1.0f, kEps);
    EXPECT_NEAR(limbBody->Position().y, root->Position().y, 0.2f);
}
