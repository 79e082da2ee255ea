#pragma once
// What a contact callback receives (Component::OnCollisionEnter/Stay/Exit and
// OnTriggerEnter/Stay/Exit). Events are collected during the physics step and
// delivered after it, first to the components of the collider's own node,
// then to those of its rigid body's node when that is another node.
//
// Each side gets the event from its own point of view: `collider` is the other
// collider and `rigidbody` the other's body (null for a static collider).
// Normals point from the other collider into this one, so a body resting on
// top of this one gives (0, -1). `relativeVelocity` is the other side's
// velocity minus this side's at the first contact point; on Enter it is the
// velocity just before the solver resolved the impact (what crush tests want),
// on Stay the one after the step. The event object is reused between calls:
// copy what you keep.
//
// Each event goes only to the components that handle it (the hooks their
// class overrides, Component::HandledContacts), so drawn bodies and scripts
// that don't listen cost nothing. Who listens is asked when a contact
// begins, in the step; a listener added to a node already in contact hears
// Stays within 8 steps (and its Exit at the end).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {

class Collider;
class Rigidbody;
class Node;

struct ContactPoint {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    // Negative when the shapes overlap.
    float separation = 0.0f;
};

struct Collision {
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;
    Handle<Collider> otherCollider;  // this side's collider
    Handle<Rigidbody> otherRigidbody;
    glm::vec2 relativeVelocity{0.0f};
    // Empty on Exit.
    std::vector<ContactPoint> contacts;

    // The other collider's node (null once it is gone).
    Node* GetNode() const;
    int ContactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[size_t(i)]; }
};

struct Trigger {
    Handle<Collider> collider;       // the other collider
    Handle<Rigidbody> rigidbody;     // its body, null for a static collider
    Handle<Collider> otherCollider;  // this side's collider
    Node* GetNode() const;
};

}  // namespace engine
