/*
 * Poses the character from v0 each frame in a fixed order: root, aiming arm, resting arm, then
 * nozzle. An x of exactly 0 counts as right.
 */
#include "game/enemy/FireManRotation.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {

// The engine's Euler order: z first, then x, then y.
glm::quat FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace

engine::Node* FireManRotation::GetCurrentPointer() const {
    return (v0.x < 0.0f ? lPointer : rPointer).Get();
}

void FireManRotation::Update() {
    const bool left = v0.x < 0.0f;
    if (root) root->SetLocalEulerAngles(left ? lRootEuler : rRootEuler);
    engine::Node* aiming = (left ? lArm : rArm).Get();
    engine::Node* other = (left ? rArm : lArm).Get();
    // Skips a v0 shorter than about 1e-6, since normalizing a zero vector gives NaN.
    if (aiming && glm::dot(v0, v0) > 1e-12f) {
        aiming->LookAt(aiming->Position() + glm::normalize(v0));
        // Multiplied on the right, so the offset turns about the arm's own axes after LookAt.
        aiming->SetRotation(aiming->Rotation() * FromEuler(nozzleOffsetEuler));
    }
    if (other) other->SetLocalRotation(glm::quat(1, 0, 0, 0));
    engine::Node* grip = GetCurrentPointer();
    // Comes last so that the grip's pose already includes this frame's turns.
    if (nozzle && grip) nozzle->SetPose(grip->Position(), grip->Rotation());
}

}  // namespace game
