#pragma once
// A scene and helpers for physics tests: nodes with bodies and colliders,
// fixed steps as the frame loop takes them, and a recorder of contact events.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

using namespace engine;

struct ContactEvent {
    std::string what;   // "CollisionEnter", "TriggerExit", ...
    std::string other;  // the other collider's node name ("" when gone)
    glm::vec2 normal{0.0f};
    glm::vec2 relativeVelocity{0.0f};
    int contacts = 0;
};

// Writes every contact event its node hears into a shared list.
struct ContactRecorder : Component {
    std::vector<ContactEvent>* out = nullptr;
    explicit ContactRecorder(std::vector<ContactEvent>* o = nullptr) : out(o) {}
    void Record(const char* what, const Collision& c) {
        ContactEvent e{
            what, c.GetNode() ? c.GetNode()->Name() : "", {}, c.relativeVelocity, c.ContactCount()};
        if (c.ContactCount() > 0) e.normal = c.GetContact(0).normal;
        out->push_back(e);
    }
    void Record(const char* what, const Trigger& t) {
        out->push_back({what, t.GetNode() ? t.GetNode()->Name() : "", {}, {}, 0});
    }
    void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Record("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Record("CollisionExit", c); }
    void OnTriggerEnter(const Trigger& t) override { Record("TriggerEnter", t); }
    void OnTriggerStay(const Trigger& t) override { Record("TriggerStay", t); }
    void OnTriggerExit(const Trigger& t) override { Record("TriggerExit", t); }
};

class PhysicsScene {
  public:
    PhysicsScene() : scene("physics-test") {
        Time::Reset();
        PhysicsLayers::Reset();
    }
    ~PhysicsScene() { PhysicsLayers::Reset(); }

    PhysicsWorld& World() { return scene.Service<PhysicsWorld>(); }

    // One fixed step: FixedUpdate, the physics step and contacts, then the
    // end of the frame (deferred destroys).
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            Time::BeginFixedStep();
            scene.FixedUpdate();
            Time::EndFixedStep();
            scene.EndFrame();
        }
    }

    Node* Box(const std::string& name, glm::vec2 at, glm::vec2 size, bool dynamic,
              Node* parent = nullptr) {
        Node* n = parent ? parent->CreateChild(name) : scene.CreateRoot(name);
        n->SetPosition(glm::vec3(at, 0.0f));
        if (dynamic) n->AddComponent<Rigidbody>();
        n->AddComponent<BoxCollider>()->SetSize(size);
        return n;
    }

    Node* Ball(const std::string& name, glm::vec2 at, float radius, bool dynamic = true) {
        Node* n = scene.CreateRoot(name);
        n->SetPosition(glm::vec3(at, 0.0f));
        if (dynamic) n->AddComponent<Rigidbody>();
        n->AddComponent<CircleCollider>()->SetRadius(radius);
        return n;
    }

    Scene scene;
};

}  // namespace physics_test
