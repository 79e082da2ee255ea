#include "game/lib/BillboardAxissY.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace game {

void BillboardAxissY::LateUpdate() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Node* node = GetNode();
    const glm::quat r = node->Rotation();
    const glm::vec3 x = r * vx;
    const glm::vec3 z = r * vz;
    const glm::vec3 toCamera = -camera->GetNode()->Forward();
    // The view direction in the node's own x-z plane, as (along z, along x).
    const glm::vec2 u(glm::dot(z, toCamera), glm::dot(x, toCamera));
    const float angle = glm::length(u) > 0.001f ? std::atan2(u.y, u.x) : 0.0f;
    node->SetRotation(r * glm::angleAxis(angle, vy));
}

}  // namespace game
