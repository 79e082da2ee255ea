#pragma once
// Instantiate: deep copy of a node subtree with its components. Handles held
// by the copied components that point inside the template subtree are
// remapped to the copies; handles pointing elsewhere are kept.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"

namespace engine {

class Scene;

// Copies `original` under `parent`, keeping the template's local pose.
// Components without a copy constructor are skipped with an error line.
Node* Instantiate(const Node& original, Node* parent);
// Copies `original` under `parent` (null: a root of `scene`) at a world pose.
Node* Instantiate(const Node& original, const glm::vec3& position, const glm::quat& rotation,
                  Node* parent, Scene* scene = nullptr);
// Copies `original` as a new root of `scene`.
Node* Instantiate(const Node& original, Scene& scene);
// The copy, detached: for building templates from templates.
std::unique_ptr<Node> CloneDetached(const Node& original);

}  // namespace engine
