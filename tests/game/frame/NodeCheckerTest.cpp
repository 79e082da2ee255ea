// The depth-first walk screens and effects use to visit their trees.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/frame/NodeChecker.h"

using namespace engine;
using game::NodeChecker;

TEST(UiNodeCheckerTest, VisitsDepthFirstWithDepthLimitAndEarlyStop) {
    Scene scene("walk");
    Node* root = scene.CreateRoot("R");
    Node* a = root->CreateChild("A");
    a->CreateChild("A1")->CreateChild("A1x");
    a->CreateChild("A2");
    root->CreateChild("B")->SetActive(false);  // inactive nodes are visited too
    struct Case {
        int maxDepth;
        std::string stopAt;
        // Each visit appends the node's name, its depth and its parent's name, so "A12A" is node
        // A1 at depth 2 under A. The root has no parent and gets "-".
        std::string expect;
    } cases[] = {
        {-1, "", "R0- A1R A12A A1x3A1 A22A B1R "},
        {0, "", "R0- "},
        {1, "", "R0- A1R B1R "},
        {-1, "A1", "R0- A1R A12A "},
    };
    for (const Case& c : cases) {
        std::string seen;
        NodeChecker::run(root, c.maxDepth, [&](Node* n, Node* parent, int depth) {
            seen += n->Name() + std::to_string(depth) + (parent ? parent->Name() : "-") + " ";
            // Returning false ends the whole walk, not just the branch: stopping at A1 leaves out
            // its child A1x and also A2 and B.
            return n->Name() != c.stopAt;
        });
        EXPECT_EQ(seen, c.expect) << "max depth " << c.maxDepth << " stop at " << c.stopAt;
    }
    std::string children;
    // This form starts below the given node, so R is absent from the result, and the false on A
    // keeps B out.
    NodeChecker::run_children(root, [&](Node* n, Node*, int) {
        children += n->Name();
        return n->Name() != "A";
    });
    EXPECT_EQ(children, "A");
}
