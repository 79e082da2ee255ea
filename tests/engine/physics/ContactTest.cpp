// Contact events: the normal convention, enter/stay/exit order, triggers,
// who hears them (only components that handle them), relative velocity and
// the layer matrix.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physics_test::ContactEvent;
using physics_test::ContactRecorder;
using physics_test::PhysicsScene;

namespace {

std::vector<std::string> Kinds(const std::vector<ContactEvent>& events) {
    std::vector<std::string> out;
    for (auto& e : events)
        if (out.empty() || out.back() != e.what) out.push_back(e.what);
    return out;
}

}  // namespace

TEST(PhysicsContact, BoxRestingOnPlatformGivesNormalIntoEachSide) {
    PhysicsScene s;
    std::vector<ContactEvent> platformEvents, boxEvents;
    Node* platform = s.Box("Platform", {0, 0}, {4, 1}, false);
    platform->AddComponent<ContactRecorder>(&platformEvents);
    Node* box = s.Box("Box", {0, 1.0f}, {1, 1}, true);  // resting on top
    box->AddComponent<ContactRecorder>(&boxEvents);
    s.Step(3);
    ASSERT_FALSE(platformEvents.empty());
    const ContactEvent& p = platformEvents.front();
    EXPECT_EQ(p.what, "CollisionEnter");
    EXPECT_EQ(p.other, "Box");
    EXPECT_GT(p.contacts, 0);
    // From the other collider into this one: the box above pushes down.
    EXPECT_NEAR(p.normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.normal.y, -1.0f, 1e-4f);
    ASSERT_FALSE(boxEvents.empty());
    EXPECT_EQ(boxEvents.front().other, "Platform");
    EXPECT_NEAR(boxEvents.front().normal.y, 1.0f, 1e-4f);
    // Stays keep the convention.
    EXPECT_EQ(platformEvents.back().what, "CollisionStay");
    EXPECT_NEAR(platformEvents.back().normal.y, -1.0f, 1e-4f);
}

TEST(PhysicsContact, EnterStayExitInOrder) {
    PhysicsScene s;
    std::vector<ContactEvent> events;
    s.Box("Floor", {0, -0.5f}, {10, 1}, false)->AddComponent<ContactRecorder>(&events);
    Node* box = s.Box("Box", {0, 1.0f}, {1, 1}, true);
    s.Step(40);                   // falls, lands, rests
    box->SetPosition({0, 5, 0});  // lifted clear
    s.Step(2);
    EXPECT_EQ(Kinds(events),
              (std::vector<std::string>{"CollisionEnter", "CollisionStay", "CollisionExit"}));
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](auto& e) { return e.what == "CollisionEnter"; }),
              1);
    EXPECT_EQ(events.back().contacts, 0);
}

TEST(PhysicsContact, DisablingOrDestroyingAColliderEndsItsContacts) {
    for (bool destroy : {false, true}) {
        PhysicsScene s;
        std::vector<ContactEvent> events;
        s.Box("Floor", {0, -0.5f}, {10, 1}, false)->AddComponent<ContactRecorder>(&events);
        Node* box = s.Box("Box", {0, 0.5f}, {1, 1}, true);
        s.Step(3);
        if (destroy)
            DestroyImmediate(box);
        else
            box->GetComponent<BoxCollider>()->SetEnabled(false);
        s.Step(2);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().what, "CollisionExit") << destroy;
        EXPECT_EQ(events.back().other, destroy ? "" : "Box");
        EXPECT_EQ(Kinds(events).size(), 3u) << destroy;
    }
}

namespace {

// Listeners of one kind of event each, as the game's are: a drop cares when
// it hits something, an enemy about what keeps pressing on it.
struct CountsEnters : Component {
    int enters = 0;
    void OnCollisionEnter(const Collision&) override { enters++; }
};
struct CountsStays : Component {
    int stays = 0;
    void OnCollisionStay(const Collision&) override { stays++; }
};
struct InheritsStays : CountsStays {};
class HidesItsStays : public Component {
  public:
    int stays = 0;

  private:
    void OnCollisionStay(const Collision&) override { stays++; }
};
struct CountsTriggerExits : Component {
    int exits = 0;
    void OnTriggerExit(const Trigger&) override { exits++; }
};

}  // namespace

TEST(PhysicsContact, OnlyComponentsThatHandleAnEventHearIt) {
    PhysicsScene s;
    s.Box("Floor", {0, -0.5f}, {40, 1}, false);
    // A pile of drawn drops: contacts all over, and nobody to tell.
    for (int i = 0; i < 60; ++i) {
        Node* drop = s.Ball("Drop" + std::to_string(i),
                            {-3.0f + 0.31f * float(i % 20), 0.16f + 0.31f * float(i / 20)}, 0.15f);
        drop->AddComponent<ShapeRenderer>()->SetCircle(0.15f);
    }
    // Apart from the pile, balls with one listener each, the override found
    // however it is declared; a template's copy keeps its listener.
    auto ball = [&](const char* name, float x) {
        Node* n = s.Ball(name, {x, 0.16f}, 0.15f);
        n->AddComponent<ShapeRenderer>()->SetCircle(0.15f);
        return n;
    };
    auto* enters = ball("Enters", 8)->AddComponent<CountsEnters>();
    auto* inherited = ball("Inherited", 10)->AddComponent<InheritsStays>();
    auto* hidden = ball("Hidden", 12)->AddComponent<HidesItsStays>();
    auto tmpl = Node::Create("Template");
    tmpl->AddComponent<Rigidbody>();
    tmpl->AddComponent<CircleCollider>()->SetRadius(0.15f);
    tmpl->AddComponent<CountsEnters>();
    Node* copy =
        Instantiate(*tmpl, glm::vec3(14, 0.16f, 0), glm::quat(1, 0, 0, 0), nullptr, &s.scene);
    s.Step(30);

    ASSERT_GT(s.World().ContactCount(), 60);
    EXPECT_EQ(enters->enters, 1);
    EXPECT_EQ(copy->GetComponent<CountsEnters>()->enters, 1);
    EXPECT_GT(inherited->stays, 20);
    EXPECT_GT(hidden->stays, 20);
    // Per step now: one Stay each for the two that take them, nothing else.
    EXPECT_EQ(s.World().DeliveredContactEvents(), 2);
    // A listener that goes costs nothing from the next step on.
    DestroyImmediate(inherited);
    s.Step();
    EXPECT_EQ(s.World().DeliveredContactEvents(), 1);
}

TEST(PhysicsContact, ListenerOfOneTriggerEventHearsOnlyThat) {
    PhysicsScene s;
    Node* zone = s.Box("Zone", {0, 0}, {2, 2}, false);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* exits = zone->AddComponent<CountsTriggerExits>();
    Node* ball = s.Ball("Ball", {0, 1.5f}, 0.2f);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, -5});
    int delivered = 0;
    for (int i = 0; i < 60; ++i) {
        s.Step();
        delivered += s.World().DeliveredContactEvents();
    }
    EXPECT_LT(ball->Position().y, -3.0f);
    EXPECT_EQ(exits->exits, 1);
    EXPECT_EQ(delivered, 1);
}

TEST(PhysicsContact, EnterCarriesTheImpactVelocity) {
    PhysicsScene s;
    std::vector<ContactEvent> events;
    s.Box("Floor", {0, -0.5f}, {10, 1}, false)->AddComponent<ContactRecorder>(&events);
    Node* ball = s.Ball("Ball", {0, 2.0f}, 0.25f);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, -10});
    s.Step(20);
    ASSERT_FALSE(events.empty());
    ASSERT_EQ(events.front().what, "CollisionEnter");
    // Other (the ball) minus this (the floor): falling at about 10 m/s.
    EXPECT_LT(events.front().relativeVelocity.y, -9.5f);
    // Resting, the stays show no speed.
    EXPECT_NEAR(glm::length(events.back().relativeVelocity), 0.0f, 0.2f);
}

TEST(PhysicsContact, TriggersReportBothSidesAndDontBlock) {
    PhysicsScene s;
    std::vector<ContactEvent> zoneEvents, ballEvents;
    Node* zone = s.Box("Zone", {0, 0}, {2, 2}, false);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<ContactRecorder>(&zoneEvents);
    Node* ball = s.Ball("Ball", {0, 2}, 0.2f);
    ball->AddComponent<ContactRecorder>(&ballEvents);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, -5});
    s.Step(60);
    EXPECT_LT(ball->Position().y, -3.0f);  // fell straight through
    EXPECT_EQ(Kinds(zoneEvents),
              (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerExit"}));
    EXPECT_EQ(Kinds(ballEvents),
              (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerExit"}));
    EXPECT_EQ(zoneEvents.front().other, "Ball");
    EXPECT_EQ(ballEvents.front().other, "Zone");
}

TEST(PhysicsContact, BodyNodeHearsItsChildCollidersContacts) {
    PhysicsScene s;
    std::vector<ContactEvent> bodyEvents, shapeEvents;
    s.Box("Floor", {0, -0.5f}, {10, 1}, false);
    Node* body = s.scene.CreateRoot("Body");
    body->SetPosition({0, 1, 0});
    body->AddComponent<Rigidbody>();
    body->AddComponent<ContactRecorder>(&bodyEvents);
    Node* foot = s.Box("Foot", {0, 0.5f}, {0.5f, 0.5f}, false, body);
    foot->AddComponent<ContactRecorder>(&shapeEvents);
    s.Step(30);
    ASSERT_FALSE(bodyEvents.empty());
    EXPECT_EQ(bodyEvents.front().what, "CollisionEnter");
    EXPECT_EQ(bodyEvents.front().other, "Floor");
    EXPECT_EQ(shapeEvents.size(), bodyEvents.size());
}

TEST(PhysicsContact, CallbacksMayDestroyWhatTheyHit) {
    struct Killer : Component {
        void OnCollisionEnter(const Collision& c) override {
            if (Node* n = c.GetNode()) DestroyImmediate(n);
        }
    };
    PhysicsScene s;
    s.Box("Spikes", {0, -0.5f}, {10, 1}, false)->AddComponent<Killer>();
    for (int i = 0; i < 20; ++i)
        s.Ball("Ball" + std::to_string(i), {-4.0f + 0.4f * float(i), 0.3f}, 0.15f);
    s.Step(30);
    EXPECT_EQ(s.scene.FindRoot("Ball0"), nullptr);
    EXPECT_EQ(s.scene.FindRoot("Ball19"), nullptr);
    EXPECT_EQ(s.World().ContactCount(), 0);
}

TEST(PhysicsContact, BodiesDestroyedDuringDeliveryLeaveTheRestHearingAndResting) {
    // Ten balls land in the same step; the floor's listener destroys every
    // other one as it hears of it, while the pairs of the rest still wait
    // in the same delivery.
    struct EvenKiller : Component {
        void OnCollisionEnter(const Collision& c) override {
            Node* n = c.GetNode();
            if (n && (n->Name().back() - '0') % 2 == 0) DestroyImmediate(n);
        }
    };
    PhysicsScene s;
    s.Box("Floor", {0, -0.5f}, {20, 1}, false)->AddComponent<EvenKiller>();
    std::vector<std::vector<ContactEvent>> events(10);
    std::vector<Node*> balls;
    for (int i = 0; i < 10; ++i) {
        balls.push_back(
            s.Ball("Ball" + std::to_string(i), {-9.0f + 2.0f * float(i), 0.16f}, 0.15f));
        balls.back()->AddComponent<ContactRecorder>(&events[size_t(i)]);
    }
    s.Step(20);
    for (int i = 0; i < 10; ++i) {
        const auto& e = events[size_t(i)];
        if (i % 2 == 0) {
            EXPECT_EQ(s.scene.FindRoot("Ball" + std::to_string(i)), nullptr);
            // Its Enter if its side came first, and nothing once it is gone.
            EXPECT_LE(e.size(), 1u) << i;
            if (!e.empty()) EXPECT_EQ(e.front().what, "CollisionEnter") << i;
        } else {
            EXPECT_EQ(Kinds(e), (std::vector<std::string>{"CollisionEnter", "CollisionStay"})) << i;
            EXPECT_NEAR(balls[size_t(i)]->Position().y, 0.15f, 0.02f) << i;
        }
    }
    EXPECT_EQ(s.World().ContactCount(), 5);
}

TEST(PhysicsContact, ColliderDisabledByAnEarlierCallbackStillGetsEnterThenExit) {
    // The floor's listener disables the first ball it meets; the other ball's
    // pair began in the same step and must not see an Exit without an Enter.
    struct Disarm : Component {
        void OnCollisionEnter(const Collision& c) override {
            if (Node* n = c.GetNode()) n->GetComponent<CircleCollider>()->SetEnabled(false);
        }
    };
    PhysicsScene s;
    s.Box("Floor", {0, -0.5f}, {10, 1}, false)->AddComponent<Disarm>();
    std::vector<ContactEvent> events;
    Node* a = s.Ball("A", {-1, 0.2f}, 0.2f);
    Node* b = s.Ball("B", {1, 0.2f}, 0.2f);
    b->AddComponent<ContactRecorder>(&events);
    a->AddComponent<ContactRecorder>(&events);
    s.Step(3);
    ASSERT_GE(events.size(), 2u);
    std::vector<std::string> kinds;
    for (auto& e : events) kinds.push_back(e.what);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "CollisionEnter"), 2);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "CollisionExit"), 2);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "CollisionStay"), 0);
    EXPECT_EQ(kinds.front(), "CollisionEnter");
}

TEST(PhysicsContact, LayerMatrixDecidesWhoCollides) {
    PhysicsScene s;
    const int water = PhysicsLayers::kWater, enemy = PhysicsLayers::kEnemy;
    PhysicsLayers::SetCollision(water, enemy, false);
    EXPECT_FALSE(PhysicsLayers::GetCollision(enemy, water));
    EXPECT_EQ(PhysicsLayers::NameToLayer("Enemy"), enemy);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Water"), water);
    EXPECT_EQ(PhysicsLayers::GetMask({"Default", "UI"}), (1u << 0) | (1u << PhysicsLayers::kUI));
    Node* floor = s.Box("Floor", {0, -0.5f}, {10, 1}, false);
    floor->SetLayer(enemy);
    Node* drop = s.Ball("Drop", {0, 1}, 0.2f);
    drop->SetLayer(water);
    Node* rock = s.Ball("Rock", {3, 1}, 0.2f);
    Node* pebble = s.Ball("Pebble", {-3, 1}, 0.2f);
    s.Step(50);
    EXPECT_LT(drop->Position().y, -1.0f);  // fell through
    EXPECT_NEAR(rock->Position().y, 0.2f, 0.05f);
    // A layer change takes effect at the next step, also when set on a
    // subtree after a query has brought the world up to date.
    rock->SetLayer(water);
    (void)s.World().OverlapCircle({0, 5}, 0.1f);
    pebble->SetLayerRecursively(water);
    s.Step(1);
    // Both fell freely in that step.
    EXPECT_LT(rock->GetComponent<Rigidbody>()->Velocity().y, -0.15f);
    EXPECT_LT(pebble->GetComponent<Rigidbody>()->Velocity().y, -0.15f);
    s.Step(30);
    EXPECT_LT(rock->Position().y, -0.5f);
}
