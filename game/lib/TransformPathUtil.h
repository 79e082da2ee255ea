#pragma once
// Finds nodes by slash-separated paths whose segments may hold '*' wildcards
// ("Body/Arm*", "*/ArmR"). A segment without '*' matches a name exactly; with
// '*' it is a regular expression in which each '*' became ".*" (every other
// character keeps its regex meaning). Matching is against direct children in
// child order, and every match is followed, so a path may yield several nodes,
// collected depth first. An empty segment (a trailing or doubled '/') takes
// every child of the node reached and ends the path there.
//
// Child-relative lookups start below the node and anchor wildcard segments to
// the whole name. Root-relative lookups match the first segment against the
// node itself, unanchored for wildcards.
//
// A wildcard segment compiles a regex on every call: resolve paths once, when
// a component initialises, not every frame. An invalid expression throws
// std::regex_error to the caller.
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace game {

class TransformPathUtil {
  public:
    using Node = engine::Node;

    static Node* GetChildTransform(Node* transform, const std::string& path);
    static std::vector<Node*> GetChildTransforms(Node* transform, const std::string& path);
    static Node* GetTransform(Node* transform, const std::string& path);
    static std::vector<Node*> GetTransforms(Node* transform, const std::string& path);
};

}  // namespace game
