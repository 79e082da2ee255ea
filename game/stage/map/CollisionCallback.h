#pragma once
// CollisionCallback: hands the contacts of its node to whoever set the
// callbacks, for parts that need to hear a hit without a component of their
// own. Each callback gets this component, the phase ("enter") and the
// collision or the other collider; both do nothing until set.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

class CollisionCallback : public engine::Component {
  public:
    using CollisionFunc =
        std::function<void(CollisionCallback&, std::string_view, const engine::Collision&)>;
    using TriggerFunc =
        std::function<void(CollisionCallback&, std::string_view, engine::Collider*)>;

    void OnCollisionEnter(const engine::Collision& collision) override {
        if (collision_callback) collision_callback(*this, "enter", collision);
    }
    void OnTriggerEnter(const engine::Trigger& trigger) override {
        if (trigger_callback) trigger_callback(*this, "enter", trigger.collider.Get());
    }

    std::string tag;
    CollisionFunc collision_callback;
    TriggerFunc trigger_callback;
};

}  // namespace game
