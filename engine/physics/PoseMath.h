#pragma once
// Node pose <-> body pose on the z = 0 plane (engine-internal).
//
// A body's angle is the turn of its node's local y axis about z, seen on the
// plane: atan2(-y.x, y.y). That keeps a node turned 180 degrees about y (a
// mirrored figure) at angle 0, with its shapes built mirrored, and lets the
// body turn it without losing the mirror: the node's rotation is written
// back as Rz(angle) * base, with base = Rz(-angle0) * rotation0 taken when
// the body last read its node.
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics_detail {

inline float PlaneAngle(const glm::quat& q) {
    glm::vec3 y = q * glm::vec3(0, 1, 0);
    if (y.x * y.x + y.y * y.y > 1e-8f) return std::atan2(-y.x, y.y);
    glm::vec3 x = q * glm::vec3(1, 0, 0);  // y points along z: use x instead
    return std::atan2(x.y, x.x);
}

inline glm::quat RotationZ(float radians) {
    return glm::quat(std::cos(radians * 0.5f), 0.0f, 0.0f, std::sin(radians * 0.5f));
}

// True when the node's transform flips the plane (x negated against y).
inline bool IsMirrored(const glm::mat4& m) {
    return m[0][0] * m[1][1] - m[0][1] * m[1][0] < 0.0f;
}

}  // namespace engine::physics_detail
