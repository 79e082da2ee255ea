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

// Registers "physics": the layout with default options, plus its report key
// `physics` {"bodies", "contacts", "hash"} while the scene lives.
void RegisterPhysicsSample();

}  // namespace engine::samples
