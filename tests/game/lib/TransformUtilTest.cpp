// Node helpers: making, resetting and clearing nodes, the Bézier point, and
// component lookups that count the node itself.
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/lib/RectTransformUtil.h"
#include "game/lib/TransformUtil.h"
#include "support/UiTestScene.h"

using game::TransformUtil;

namespace {

// An empty component of the test's own, so the lookups by type can find only the instances added
// here.
struct Marker : engine::Component {};

TEST(TransformUtilTest, CreatedNodesSitUnderTheirParentWithALocalResetPose) {
    engine::Scene scene("util");
    engine::Node* parent = scene.CreateRoot("Root");
    // The parent stands off the origin so that a local zero and a world zero differ; otherwise the
    // last check could not tell them apart.
    parent->SetLocalPosition({5, 5, 0});
    engine::Node* child = TransformUtil::CreateObject("Row", parent);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_EQ(TransformUtil::GetPath(child), "Root/Row");
    EXPECT_EQ(TransformUtil::GetPath(nullptr), "");

    // Position, scale and rotation are all disturbed first, because ResetLocalPos resets the three
    // of them and not just the position. glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
    child->SetLocalPosition({1, 2, 3});
    child->SetLocalScale({2, 2, 2});
    child->SetLocalEulerAngles({0, 0, 90});
    TransformUtil::ResetLocalPos(child);
    EXPECT_EQ(child->LocalPosition(), glm::vec3(0));
    EXPECT_EQ(child->LocalScale(), glm::vec3(1));
    EXPECT_EQ(child->LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(child->Position(), glm::vec3(5, 5, 0));  // local values kept under the parent
}

TEST(TransformUtilTest, BezierPointAtTheEndsAndMiddle) {
    // The call takes both end points before the two control points. At t = 0.5 the cubic weights
    // are 1/8, 3/8, 3/8 and 1/8, so x = 3/8 * 4 + 1/8 * 4 = 2 and y = 3/8 * 4 + 3/8 * 4 = 3.
    const glm::vec3 a(0), b(4, 0, 0), c1(0, 4, 0), c2(4, 4, 0);
    struct Case {
        float t;
        glm::vec3 point;
    };
    for (Case c : {Case{0, a}, Case{1, b}, Case{0.5f, {2, 3, 0}}}) {
        const glm::vec3 p = TransformUtil::GetBezier3DimensionalPoint(a, b, c1, c2, c.t);
        EXPECT_NEAR(p.x, c.point.x, 1e-5f);
        EXPECT_NEAR(p.y, c.point.y, 1e-5f);
    }
}

TEST(TransformUtilTest, ClearChildrenRemovesAllOrThoseWithThePrefix) {
    engine::Scene scene("util");
    engine::Node* list = scene.CreateRoot("List");
    for (const char* name : {"row1", "Header", "row2"}) list->CreateChild(name);
    EXPECT_EQ(TransformUtil::ClearChildren(list, "row"), list);
    // Inside a scene the removal is complete only once a frame has run, so the count is read after
    // it.
    testsupport::UiFrame(scene);
    ASSERT_EQ(list->ChildCount(), 1);
    EXPECT_EQ(list->GetChild(0)->Name(), "Header");
    TransformUtil::ClearChildren(list);
    testsupport::UiFrame(scene);
    EXPECT_EQ(list->ChildCount(), 0);

    // Outside a scene children go at once; none may be skipped.
    auto loose = engine::Node::Create("Loose");
    // Three children expose a loop that counts upwards while the list shrinks: it would remove
    // "a", then "c", and leave "b".
    for (const char* name : {"a", "b", "c"}) loose->CreateChild(name);
    TransformUtil::ClearChildren(loose.get());
    EXPECT_EQ(loose->ChildCount(), 0);
}

TEST(TransformUtilTest, ComponentLookupsCountTheNodeItselfEvenWhenInactive) {
    engine::Scene scene("util");
    engine::Node* self = scene.CreateRoot("Self");
    engine::Node* shown = self->CreateChild("Shown");
    engine::Node* hidden = self->CreateChild("Hidden");
    auto* below = shown->AddComponent<Marker>();
    auto* hiddenBelow = hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    // Self has no Marker yet, so the search moves on to the children. The one under the inactive
    // node is left out unless the second argument of the list form is true.
    EXPECT_EQ(TransformUtil::FindComponentChildrenWithSelf<Marker>(self), below);
    EXPECT_EQ(TransformUtil::FindComponentsInChildrenWithSelf<Marker>(self),
              std::vector<Marker*>{below});
    EXPECT_EQ(TransformUtil::FindComponentsInChildrenWithSelf<Marker>(self, true),
              (std::vector<Marker*>{below, hiddenBelow}));

    auto* own = self->AddComponent<Marker>();
    // Switching Self off makes its whole subtree inactive, so the Marker under Shown drops out as
    // well. The node's own component is still returned, which leaves a list of one.
    self->SetActive(false);
    EXPECT_EQ(TransformUtil::FindComponentChildrenWithSelf<Marker>(self), own);
    EXPECT_EQ(TransformUtil::FindComponentsInChildrenWithSelf<Marker>(self),
              std::vector<Marker*>{own});
    EXPECT_EQ(TransformUtil::FindComponentChildrenWithSelf<Marker>(nullptr), nullptr);
}

TEST(TransformUtilTest, RectangleHelpers) {
    engine::Scene scene("util");
    engine::Node* plain = scene.CreateRoot("Plain");
    engine::Node* ui = scene.CreateRoot("Ui");
    auto* rect = ui->AddComponent<engine::RectTransform>();
    EXPECT_EQ(TransformUtil::GetRectTransform(plain), nullptr);
    EXPECT_EQ(game::RectTransformUtil::AsRectTransform(ui), rect);

    // Values other than zero make it visible which fields each helper touches. SetFullAnchor sets
    // the anchors and clears the position but keeps sizeDelta at (10, 20); FitToParent brings that
    // to zero too.
    rect->anchoredPosition = {3, 4};
    rect->sizeDelta = {10, 20};
    TransformUtil::SetFullAnchor(rect);
    EXPECT_EQ(rect->anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(rect->anchorMax, glm::vec2(1, 1));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(10, 20));
    game::RectTransformUtil::FitToParent(rect);
    EXPECT_EQ(rect->sizeDelta, glm::vec2(0, 0));
}

}  // namespace
