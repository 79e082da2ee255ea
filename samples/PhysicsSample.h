#pragma once
// The physics sample scene (--sample physics) built from the shared layout,
// for tests, benchmarks and screenshots. Each body is a node under a group
// root ("World", "Stack", "Ragdoll0", "Chain", "Cup", "Drops") named as in the
// layout, with a Rigidbody (dynamic bodies), its colliders and its joints.
#include "engine/core/Scene.h"
#include "samples/PhysicsSampleLayout.h"

namespace engine::samples {

// Builds the layout into the scene and sets the world up as the raw builder
// does. Returns the node of each layout body, by index.
std::vector<Node*> BuildPhysicsSample(Scene& scene, const PhysicsSampleLayout& layout);

// What the game puts on its bodies besides physics, for benchmarks that
// time the step the game pays: a ShapeRenderer per shape (every drop and
// block of a stage is drawn), and a contact listener on each ragdoll's torso
// and head and on the crate (enemies and a few props listen; drops and
// blocks don't). The sample scene has both.
void AddSampleRenderers(const PhysicsSampleLayout& layout, const std::vector<Node*>& nodes);
void AddSampleListeners(const PhysicsSampleLayout& layout, const std::vector<Node*>& nodes);

// Registers "physics": the layout with default options, plus its report key
// `physics` {"bodies", "contacts", "hash"} while the scene lives.
void RegisterPhysicsSample();

}  // namespace engine::samples
