#pragma once
// Bullet: the component on every water drop. It gives the drop's look a
// random size when the drop is made, removes the drop once it has fallen out
// of the world, and tells the gun about the drop's contacts (never about
// contacts with other drops: those are the bulk of all contacts and mean
// nothing to the game).
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace engine {
struct Collision;
struct Trigger;
}  // namespace engine

namespace game {

class Bullet : public engine::Component {
  public:
    using HitHandler = std::function<void(Bullet*, glm::vec3, const engine::Collision&)>;
    using TriggerHandler = std::function<void(Bullet*, glm::vec3, const engine::Trigger&)>;

    // Node names of drops start with this; enemies and drops tell drops apart by it.
    static constexpr const char* kNamePrefix = "Bullet";
    // A drop whose world y falls to this is destroyed.
    static constexpr float kFallOutY = -100.0f;

    // Set by the gun when it emits the drop.
    HitHandler onHit;
    TriggerHandler onTrigger;
    // Range of the random uniform scale of `body`.
    float ScaleMin = 0.9f;
    float ScaleMax = 1.8f;
    // The child that carries the look; only it is scaled, the collider keeps its size.
    engine::Handle<engine::Node> body;

    static bool IsBulletName(const std::string& name);

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(const engine::Trigger& trigger) override;
};

}  // namespace game
