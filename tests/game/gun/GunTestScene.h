#pragma once
// A scene for the gun's tests: frames as the loop runs them (fixed steps,
// Update, animation, end of frame), a drop template like the game's (a
// Bullet with its look child, a dynamic body and a circle on the Water
// layer) and a gun wired to it.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/gun/Bullet.h"
#include "game/gun/BulletShooter.h"
#include "support/SceneFrame.h"

namespace gun_test {

class GunScene {
  public:
    GunScene() {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::PhysicsLayers::Reset();
        engine::Random::Global().Seed(1234);
        templates = scene.CreateRoot("Templates");
        templates->SetActive(false);
        drop = MakeDropTemplate("Drop");
        Node* gunNode = scene.CreateRoot("Gun");
        muzzle = scene.CreateRoot("Muzzle");
        drops = scene.CreateRoot("Drops");
        shooter = gunNode->AddComponent<game::BulletShooter>();
        shooter->startObject = muzzle;
        shooter->rawBullet = drop;
        shooter->bulletParent = drops;
        shooter->EnableAutoShoot = false;
    }
    ~GunScene() {
        engine::PhysicsLayers::Reset();
        engine::Input::Reset();
    }

    using Node = engine::Node;

    Node* MakeDropTemplate(const std::string& name) {
        Node* n = templates->CreateChild(name);
        n->SetLayer(engine::PhysicsLayers::kWater);
        auto* bullet = n->AddComponent<game::Bullet>();
        bullet->body = n->CreateChild("body");
        n->AddComponent<engine::Rigidbody>();
        n->AddComponent<engine::CircleCollider>()->SetSharedMaterial(
            engine::PhysicsMaterial::Create(0.1f, 0.0f));
        return n;
    }

    engine::PhysicsWorld& World() { return scene.Service<engine::PhysicsWorld>(); }

    // One frame of 1/60 s, with the fixed steps that fall due in it.
    void Frame(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            engine::Input::BeginFrame();
            testsupport::RunSceneFrame(scene, 1.0 / 60.0);
        }
    }

    Node* StaticBox(const std::string& name, glm::vec2 at, glm::vec2 size) {
        Node* n = scene.CreateRoot(name);
        n->SetPosition(glm::vec3(at, 0.0f));
        n->AddComponent<engine::BoxCollider>()->SetSize(size);
        return n;
    }

    engine::Scene scene{"gun-test"};
    Node* templates = nullptr;
    Node* drop = nullptr;
    Node* muzzle = nullptr;
    Node* drops = nullptr;
    game::BulletShooter* shooter = nullptr;
};

}  // namespace gun_test
