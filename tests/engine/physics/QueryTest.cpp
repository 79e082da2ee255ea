// Ray casts and circle overlaps: first and all hits, masks, caps, disabled
// colliders and triggers.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

// Three walls along +x at x = 2, 4, 6 on layers Default, Enemy, Water.
struct Walls : PhysicsScene {
    Node* walls[3];
    Walls() {
        const int layers[3] = {PhysicsLayers::kDefault, PhysicsLayers::kEnemy,
                               PhysicsLayers::kWater};
        for (int i = 0; i < 3; ++i) {
            // Each wall is 0.5 wide, so its near face lies 0.25 before its centre: 2 - 0.25 = 1.75
            // for the first. It reaches from y = -2 to 2, so a ray along y = 0 meets all three.
            walls[i] =
                Box("Wall" + std::to_string(i), {2.0f + 2.0f * float(i), 0}, {0.5f, 4}, false);
            walls[i]->SetLayer(layers[i]);
        }
    }
};

}  // namespace

// Each case casts the same ray from the origin along +x; only the mask and the length differ. A
// wall off the mask must not block the ones behind it.
TEST(PhysicsQuery, RayCastFindsTheNearestHitOnTheMask) {
    struct Case {
        uint32_t mask;
        float distance;
        const char* expected;  // null: no hit
        float x;
    };
    const uint32_t enemyWater = (1u << PhysicsLayers::kEnemy) | (1u << PhysicsLayers::kWater);
    const Case cases[] = {
        {PhysicsLayers::kAllLayers, 100, "Wall0", 1.75f},
        {enemyWater, 100, "Wall1", 3.75f},
        {1u << PhysicsLayers::kWater, 100, "Wall2", 5.75f},
        {PhysicsLayers::kAllLayers, 1.5f, nullptr, 0},  // too short
        {1u << PhysicsLayers::kUI, 100, nullptr, 0},
    };
    Walls s;
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = s.World().RayCast({0, 0}, {1, 0}, hit, c.distance, c.mask);
        EXPECT_EQ(got, c.expected != nullptr) << c.mask;
        // EXPECT_EQ does not end the test, so a wrong result must not go on to read an unfilled
        // hit or compare with a null name.
        if (!got || !c.expected) continue;
        EXPECT_EQ(hit.GetNode()->Name(), c.expected);
        EXPECT_NEAR(hit.point.x, c.x, 1e-3f);
        // The ray starts at x = 0 and runs along +x, so the distance equals the x of the hit
        // point.
        EXPECT_NEAR(hit.distance, c.x, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
        // The walls are built without a Rigidbody, so the hit has none to report.
        EXPECT_EQ(hit.rigidbody.Get(), nullptr);
    }
}

TEST(PhysicsQuery, RayCastAllSortsCapsAndSkipsDisabled) {
    Walls s;
    auto hits = s.World().RayCastAll({0, 0}, {1, 0}, 100, PhysicsLayers::kAllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].GetNode()->Name(), "Wall0");
    EXPECT_EQ(hits[2].GetNode()->Name(), "Wall2");
    // The last argument caps the number of hits: two of the three walls.
    EXPECT_EQ(s.World().RayCastAll({0, 0}, {1, 0}, 100, PhysicsLayers::kAllLayers, 2).size(), 2u);
    s.walls[0]->GetComponent<BoxCollider>()->SetEnabled(false);
    hits = s.World().RayCastAll({0, 0}, {1, 0}, 100, PhysicsLayers::kAllLayers);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].GetNode()->Name(), "Wall1");
    // Deactivating the node must hide its collider just as disabling the collider does.
    s.walls[1]->SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(s.World().RayCast({0, 0}, {1, 0}, hit));
    EXPECT_EQ(hit.GetNode()->Name(), "Wall2");
    // "Ignore Raycast" is left out unless asked for.
    s.walls[2]->SetLayer(PhysicsLayers::kIgnoreRaycast);
    // This call relies on the default mask; the next one passes kAllLayers, which includes the
    // layer.
    EXPECT_FALSE(s.World().RayCast({0, 0}, {1, 0}, hit));
    EXPECT_TRUE(s.World().RayCast({0, 0}, {1, 0}, hit, 100, PhysicsLayers::kAllLayers));
}

TEST(PhysicsQuery, OverlapCircleHonoursMaskCapAndTriggers) {
    PhysicsScene s;
    for (int i = 0; i < 10; ++i) {
        Node* n = s.Ball("Ball" + std::to_string(i), {0.3f * float(i), 0}, 0.1f);
        n->GetComponent<Rigidbody>()->SetUseGravity(false);
        // Odd balls go on Enemy and even ones on Default, five each.
        n->SetLayer(i % 2 ? PhysicsLayers::kEnemy : PhysicsLayers::kDefault);
    }
    Node* zone = s.Box("Zone", {0, 0}, {1, 1}, false);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->SetLayer(PhysicsLayers::kWater);
    PhysicsWorld& w = s.World();
    // The circle covers x from -0.65 to 3.35, which takes in ten balls and the trigger zone.
    EXPECT_EQ(w.OverlapCircle({1.35f, 0}, 2.0f, PhysicsLayers::kAllLayers).size(), 11u);
    EXPECT_EQ(w.OverlapCircle({1.35f, 0}, 2.0f, 1u << PhysicsLayers::kEnemy).size(), 5u);
    EXPECT_EQ(w.OverlapCircle({1.35f, 0}, 2.0f, PhysicsLayers::kAllLayers, 3).size(), 3u);
    // A cap of zero means no results, not unlimited ones.
    EXPECT_TRUE(w.OverlapCircle({1.35f, 0}, 2.0f, PhysicsLayers::kAllLayers, 0).empty());
    // A smaller circle leaves out the far ball at (2.7, 0).
    EXPECT_EQ(w.OverlapCircle({1.35f, 0}, 1.2f, 1u << PhysicsLayers::kEnemy).size(), 4u);
    w.SetQueriesHitTriggers(false);
    // Without triggers the zone drops out and the ten balls remain.
    EXPECT_EQ(w.OverlapCircle({1.35f, 0}, 2.0f, PhysicsLayers::kAllLayers).size(), 10u);
    w.SetQueriesHitTriggers(true);
    // A disarmed collider is gone from queries at once.
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    // The zone is the only collider on Water, so the mask keeps the ball at the origin out of the
    // answer.
    EXPECT_TRUE(w.OverlapCircle({0, 0}, 0.05f, 1u << PhysicsLayers::kWater).empty());
    // Colliders just added show up without waiting for a step.
    s.Ball("Late", {50, 50}, 0.5f);
    EXPECT_EQ(w.OverlapCircle({50, 50}, 0.1f).size(), 1u);
}

TEST(PhysicsQuery, QueriesSeeEveryPoseSetSinceTheLastQuery) {
    // A body under a moving parent, asked about before and after each change
    // with no step between: each query finds the body where the nodes say.
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(Node& parent, Node& body);
        // Where the body should be in the world after the change. Turning the parent by 90
        // degrees, for instance, carries the child from (1, 0) to (0, 1).
        glm::vec2 at;
    };
    const uint32_t enemy = 1u << PhysicsLayers::kEnemy;
    const Case cases[] = {
        {"body moved",
         [](Node&, Node& b) {
             b.SetPosition({3, 0, 0});
         },
         {3, 0}},
        {"parent moved",
         [](Node& p, Node&) {
             p.SetPosition({0, 5, 0});
         },
         {1, 5}},
        {"parent turned",
         [](Node& p, Node&) {
             p.SetEulerAngles({0, 0, 90});
         },
         {0, 1}},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        Node* parent = s.scene.CreateRoot("Parent");
        // The parent is still at the origin, so the body starts at (1, 0) in the world too.
        Node* body = s.Box("Body", {1, 0}, {0.5f, 0.5f}, true, parent);
        body->GetComponent<Rigidbody>()->SetIsKinematic(true);
        body->SetLayer(PhysicsLayers::kEnemy);
        PhysicsWorld& w = s.World();
        // This first query makes the world take in the starting pose; without it the later queries
        // would not show that a change made after a query is noticed.
        ASSERT_EQ(w.OverlapCircle({1, 0}, 0.1f, enemy).size(), 1u) << c.what;
        c.change(*parent, *body);
        EXPECT_EQ(w.OverlapCircle(c.at, 0.1f, enemy).size(), 1u) << c.what;
        // The old place must be empty as well. Every new position is more than 1 m away, well
        // beyond the body's half size of 0.25 plus the circle's 0.1.
        EXPECT_TRUE(w.OverlapCircle({1, 0}, 0.1f, PhysicsLayers::kAllLayers).empty()) << c.what;
    }
}
