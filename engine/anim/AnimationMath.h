#pragma once
// Small helpers shared by clips and animators (internal to engine/anim).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::animdetail {

inline glm::vec4 QuatToVec4(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat Vec4ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

// The node's Euler convention: rotation about z, then x, then y (q = qy * qx * qz).
inline glm::quat QuatFromEulerDegrees(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace engine::animdetail
