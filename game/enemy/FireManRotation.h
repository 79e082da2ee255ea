#pragma once
// FireManRotation: turns an aiming character toward its launch direction
// v0. The root turns to face left or right; the hand on that side points
// along v0 (with the nozzle's offset), the other arm hangs at rest, and the
// nozzle sits in the aiming hand's grip.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class FireManRotation : public engine::Component {
  public:
    void Update() override;

    engine::Node* GetRoot() const { return root.Get(); }
    // The grip of the hand that aims now (left while v0 points to -x).
    engine::Node* GetCurrentPointer() const;

    engine::Handle<engine::Node> root;
    engine::Handle<engine::Node> nozzle;
    engine::Handle<engine::Node> rArm, rPointer, lArm, lPointer;
    glm::vec3 rRootEuler{0.0f, 121.402f, 0.0f};
    glm::vec3 lRootEuler{0.0f, -121.402f, 0.0f};
    glm::vec3 nozzleOffsetEuler{-90.0f, 0.0f, 0.0f};
    glm::vec3 v0{0.0f};
};

}  // namespace game
