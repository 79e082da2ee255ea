// Bombs: fire sets one off, the blast sets off the bombs it reaches in the
// same step (each once), throws the bodies around and makes one sound.
#include "game/stage/map/Bomb.h"

#include <gtest/gtest.h>

#include "engine/physics/CircleCollider.h"
#include "tests/game/stage/map/MapTestScene.h"

using namespace engine;
using game::Bomb;

namespace {

struct BombScene : maptest::MapScene {
    Node* effect;
    BombScene() {
        Bomb::prev_playse_time = 0.0;
        PhysicsWorld& world = scene.Service<PhysicsWorld>();
        world.SetGravity({0, 0});
        // The blast's effect template, kept out of play like the map's templates.
        Node* templates = scene.CreateRoot("Templates");
        templates->SetActive(false);
        effect = templates->CreateChild("Explosion");
    }
    Bomb* AddBomb(const std::string& name, glm::vec2 at) {
        Node* n = Box(name, at, {0.8f, 0.8f}, true);
        n->SetTag("Bomb");
        Node* model = n->CreateChild("Model");
        auto* bomb = n->AddComponent<Bomb>();
        bomb->model = model;
        bomb->explosionEffResource = effect;
        bomb->power = 2000.0f;
        bomb->radius = 4.0f;
        return bomb;
    }
    int Blasts() const {
        int n = 0;
        for (int i = 0; i < scene.RootCount(); ++i) n += scene.GetRoot(i)->Name() == "Explosion";
        return n;
    }
};

}  // namespace

TEST(MapBomb, FireSetsOffAChainInOneStepWithOneSound) {
    BombScene s;
    s.Step();  // past game time 0, at which no sound plays
    // A chain: the middle bomb is the only one within reach of both ends.
    Bomb* a = s.AddBomb("TNT", {0, 0});
    Bomb* b = s.AddBomb("TNT", {3, 0});
    Bomb* c = s.AddBomb("TNT", {6, 0});
    Bomb* far = s.AddBomb("TNT", {12, 0});
    Node* crate = s.Box("Crate", {1.5f, 1.5f}, {0.5f, 0.5f}, true);
    s.Step();
    const int before = s.EffectsPlayed();

    // A fire drifts into the first bomb.
    Node* fire = s.Box("fire_S", {-0.9f, 0}, {0.8f, 0.8f}, true);
    fire->GetComponent<Collider>()->SetIsTrigger(true);
    fire->GetComponent<Rigidbody>()->SetVelocity({2, 0});
    int steps = 0;
    while (!a->Exploded() && steps++ < 20) s.Step();
    ASSERT_TRUE(a->Exploded());

    EXPECT_TRUE(b->Exploded());
    EXPECT_TRUE(c->Exploded());
    EXPECT_FALSE(far->Exploded());
    EXPECT_EQ(s.Blasts(), 3);
    EXPECT_EQ(s.EffectsPlayed() - before, 1);
    EXPECT_GT(Bomb::prev_playse_time, 0.0);
    // Disarmed: hidden, no collider, no longer thrown around.
    for (Bomb* bomb : {a, b, c}) {
        EXPECT_FALSE(bomb->model->ActiveSelf());
        EXPECT_FALSE(bomb->thisCollider->Enabled());
        EXPECT_TRUE(bomb->thisRigidbody->IsKinematic());
    }
    s.Step();
    EXPECT_GT(glm::length(crate->GetComponent<Rigidbody>()->Velocity()), 0.5f);
}

TEST(MapBomb, OnlyFireSetsItOff) {
    BombScene s;
    Bomb* bomb = s.AddBomb("TNT", {0, 0});
    Node* block = s.Box("Block", {-0.9f, 0}, {0.8f, 0.8f}, true);
    block->GetComponent<Rigidbody>()->SetVelocity({2, 0});
    s.Step(10);
    EXPECT_FALSE(bomb->Exploded());

    bomb->ExecExplosion();
    bomb->ExecExplosion();  // once only
    EXPECT_EQ(s.Blasts(), 1);
}
