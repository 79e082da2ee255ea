#pragma once
// NodeChecker: walks a node tree depth first, parents before children and
// children in order, each child's subtree before the next child.
//   run(root, max_depth, fnc)   fnc(node, parent, depth) returns true to go on;
//                               false ends the whole walk at once. The root has
//                               depth 0 and a null parent. With max_depth >= 0
//                               the children of nodes at that depth are not
//                               visited; a negative max_depth has no limit.
//   run_children(root, fnc)     fnc(child, root, 1) for each direct child, up to
//                               and including the first that returns false.
// Children deactivated during the walk are still visited; the callback must
// not add or remove children of nodes not yet visited.
#include <functional>

#include "engine/core/Node.h"

namespace game {

class NodeChecker {
  public:
    using Callback = std::function<bool(engine::Node* node, engine::Node* parent, int depth)>;

    static void run(engine::Node* root, int max_depth, const Callback& fnc) {
        if (root) Visit(root, nullptr, 0, max_depth, fnc);
    }

    static void run_children(engine::Node* root, const Callback& fnc) {
        if (!root) return;
        for (int i = 0; i < root->ChildCount(); ++i)
            if (!fnc(root->GetChild(i), root, 1)) return;
    }

  private:
    // False once the walk has been ended by the callback.
    static bool Visit(engine::Node* node, engine::Node* parent, int depth, int max_depth,
                      const Callback& fnc) {
        if (!fnc(node, parent, depth)) return false;
        if (max_depth >= 0 && depth >= max_depth) return true;
        for (int i = 0; i < node->ChildCount(); ++i)
            if (!Visit(node->GetChild(i), node, depth + 1, max_depth, fnc)) return false;
        return true;
    }
};

}  // namespace game
