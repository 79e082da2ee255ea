/*
 * Builds a small tree of named nodes and checks which of them a slash-separated path with '*'
 * wildcards selects. The fixture makes a new tree before each test that uses it, so nodes added by
 * one test don't reach the next. Child lookups match the first segment against the given node's
 * children, the other lookups against the node itself. Lists of nodes are turned into names, so
 * one comparison covers both content and order. The last test stands apart and checks number
 * mapping.
 */
#include "game/lib/TransformPathUtil.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/core/Scene.h"
#include "game/lib/MathUtil.h"

using engine::Node;
using game::MathUtil;
using game::TransformPathUtil;

namespace {

// Keeps the order of the nodes and reads through each pointer, so the list must hold no null.
std::vector<std::string> Names(const std::vector<Node*>& nodes) {
    std::vector<std::string> names;
    for (Node* n : nodes) names.push_back(n->Name());
    return names;
}

class TransformPathUtilTest : public ::testing::Test {
  protected:
    // Root: Body (ArmL, ArmR), Head
    void SetUp() override {
        root = scene.CreateRoot("Root");
        Node* body = root->CreateChild("Body");
        body->CreateChild("ArmL");
        body->CreateChild("ArmR");
        root->CreateChild("Head");
    }
    engine::Scene scene{"t"};
    Node* root = nullptr;
};

}  // namespace

TEST_F(TransformPathUtilTest, ChildRelativePaths) {
    using V = std::vector<std::string>;
    // "Body/Arm*" first picks Body among the root's children, then both arms below it. "Body/Arm"
    // has no '*', so it needs a node with exactly that name and finds none.
    const std::pair<const char*, V> cases[] = {
        {"Body/Arm*", {"ArmL", "ArmR"}},
        {"Body/Arm", {}},
        {"*/ArmR", {"ArmR"}},
        {"Body/", {"ArmL", "ArmR"}},
        {"Body//Head", {"ArmL", "ArmR"}},  // an empty segment ends the path
        {"Head", {"Head"}},
        {"*", {"Body", "Head"}},
        {"H.ad", {}},  // no '*': an exact name, not an expression
        {"", {}},
        {"   ", {}},
    };
    for (auto& [path, expected] : cases)
        EXPECT_EQ(Names(TransformPathUtil::GetChildTransforms(root, path)), expected)
            << "'" << path << "'";
    // Where several nodes match, the single form gives the first in child order.
    EXPECT_EQ(TransformPathUtil::GetChildTransform(root, "Body/Arm*")->Name(), "ArmL");
    EXPECT_EQ(TransformPathUtil::GetChildTransform(root, ""), nullptr);
    EXPECT_EQ(TransformPathUtil::GetChildTransform(root, "  "), nullptr);
    // Found, but a trailing '/' below a node without children collects nothing.
    EXPECT_EQ(TransformPathUtil::GetChildTransform(root, "Head/"), nullptr);
}

TEST_F(TransformPathUtilTest, WildcardsAreAnchoredBelowAndUnanchoredAtTheRoot) {
    // Below the node a wildcard must cover the whole name, so "A*" takes AB but not XAB. On the
    // node itself a match inside the name is enough, so the same pattern accepts XAB.
    Node* parent = scene.CreateRoot("XAB");
    parent->CreateChild("AB");
    parent->CreateChild("XAB");
    EXPECT_EQ(Names(TransformPathUtil::GetChildTransforms(parent, "A*")),
              std::vector<std::string>{"AB"});
    EXPECT_EQ(TransformPathUtil::GetTransform(parent, "A*"), parent);
    EXPECT_EQ(TransformPathUtil::GetTransform(root, "Root/Body/ArmR")->Name(), "ArmR");
    // An empty first segment accepts the starting node whatever its name; a single space does not,
    // as the later " /Body" shows.
    EXPECT_EQ(Names(TransformPathUtil::GetTransforms(root, "/Body")),
              std::vector<std::string>{"Body"});
    EXPECT_EQ(TransformPathUtil::GetTransform(root, "Other/Body"), nullptr);
    EXPECT_EQ(TransformPathUtil::GetTransform(root, " /Body"), nullptr);
    // With a '*' present the segment is used as a regular expression, so its other special
    // characters count too, and the unclosed group throws.
    EXPECT_THROW(TransformPathUtil::GetChildTransforms(root, "(*"), std::regex_error);
}

TEST(MathUtilTest, MapIsUnclampedAndAnEmptyRangeMapsToTheStart) {
    // Beyond the source range the line simply continues: 20 gives 100 + 2 * 100 = 300. A falling
    // target works too: -5 gives 200 + (-0.5) * (-100) = 250.
    EXPECT_FLOAT_EQ(MathUtil::Map(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MathUtil::Map(20, 0, 10, 100, 200), 300);
    EXPECT_FLOAT_EQ(MathUtil::Map(-5, 0, 10, 200, 100), 250);
    // A source range of 3 to 3 has no width to divide by, so the result is the target's start for
    // each value.
    for (float v : {-1.0f, 3.0f, 99.0f}) EXPECT_FLOAT_EQ(MathUtil::Map(v, 3, 3, 1, 2), 1);
    EXPECT_FLOAT_EQ(MathUtil::Normalize(3, 3, 3), 0);
    // Turns a fraction back into a value of the range: 4 + 0.25 * (8 - 4) = 5.
    EXPECT_FLOAT_EQ(MathUtil::Standardization(0.25f, 4, 8), 5);
}
