#pragma once
// BillboardAxissY: turns a node about its own up axis only, until its forward
// points against the camera's view: a standing sprite (a tree, a sign) that
// faces the camera without tipping over. After all updates, so it follows the
// camera's final pose of the frame. Nothing without a main camera.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class BillboardAxissY : public engine::Component {
  public:
    static constexpr glm::vec3 vx{1, 0, 0};
    static constexpr glm::vec3 vy{0, 1, 0};
    static constexpr glm::vec3 vz{0, 0, 1};

    void LateUpdate() override;
};

}  // namespace game
