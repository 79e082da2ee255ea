#pragma once
// RotationTween: spins its node at a steady speed, degrees per second about
// x, y and z, added to the local Euler angles each frame.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/lib/TweenUpdateMode.h"

namespace game {

class RotationTween : public engine::Component {
  public:
    eUpdateMode updateMode = eUpdateMode::ScaledTime;
    glm::vec3 speed{0.0f};

    void Update() override;
};

}  // namespace game
