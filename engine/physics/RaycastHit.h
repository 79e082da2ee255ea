#pragma once
// One hit of a ray cast.
#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {

class Collider;
class Rigidbody;
class Node;

struct RaycastHit {
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;  // null for a static collider
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};  // the surface normal at the hit, facing the ray
    float distance = 0.0f;   // from the ray's origin
    float fraction = 0.0f;   // distance / the cast's length
    Node* GetNode() const;
};

}  // namespace engine
