// Raycasts, blocking and pointer routing.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "support/UiTestScene.h"

using namespace engine;
using testsupport::Press;
using testsupport::Release;
using testsupport::Tap;

namespace {

// 1080 x 1920 screen: canvas units are pixels.
class UiEventSystemTest : public ::testing::Test {
  protected:
    // Members are built in this order: the environment sets the screen size before the scene and
    // its event system exist, and is torn down after them.
    testsupport::UiTestEnvironment env{1080, 1920};
    Scene scene{"events"};
    EventSystem& events = scene.Service<EventSystem>();

    Image* Box(Node* parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
        Image* image = UiFactory::CreateImage(parent, name, Color(1, 1, 1));
        image->GetRectTransform()->Place({0, 0}, center, size);
        // Place with a {0, 0} anchor puts the lower left corner at the given position, as the
        // buttons below rely on. Moving the pivot to the middle afterwards makes that position the
        // centre, measured from the parent's lower left corner.
        image->GetRectTransform()->pivot = {0.5f, 0.5f};
        return image;
    }
    // Keeps the order of RaycastAll, so comparing the lists checks front-to-back order as well as
    // which nodes are hit.
    std::vector<std::string> HitNames(glm::vec2 p) {
        std::vector<std::string> names;
        for (auto& hit : events.RaycastAll(p)) names.push_back(hit.node->Name());
        return names;
    }
};

}  // namespace

TEST_F(UiEventSystemTest, RaycastReturnsEveryHitFrontToBack) {
    Node* back = UiFactory::CreateCanvas(scene, "Back", 0);
    Node* front = UiFactory::CreateCanvas(scene, "Front", 5);
    Node* same = UiFactory::CreateCanvas(scene, "SameOrderLater", 0);
    Box(back, "A", {500, 500}, {400, 400});
    Image* b = Box(back, "B", {500, 500}, {200, 200});  // later sibling: in front of A
    Box(b->GetNode(), "BChild", {100, 100}, {50, 50});  // child of B at B's centre
    Box(front, "F", {500, 500}, {100, 100});
    Box(same, "S", {500, 500}, {100, 100});
    // Not a raycast target, so it must be missing from every list below.
    UiFactory::CreateImage(back, "NoTarget", Color(1, 1, 1))->raycastTarget = false;

    // F leads through its canvas order of 5. S and Back share order 0, and the canvas created
    // later is in front. Within Back, a child comes before its parent and a later sibling before
    // an earlier one.
    EXPECT_EQ(HitNames({500, 500}), (std::vector<std::string>{"F", "S", "BChild", "B", "A"}));
    // A spans 300 to 700 and B 400 to 600, so this point is on A alone.
    EXPECT_EQ(HitNames({350, 350}), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(HitNames({900, 1800}).empty());

    // Sorting order decides between canvases, whatever the tree order.
    front->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(HitNames({500, 500}).back(), "F");
}

TEST_F(UiEventSystemTest, CanvasGroupsAndInactiveNodesLeaveRaycasts) {
    Node* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    Box(canvas, "Under", {500, 500}, {400, 400});
    Image* over = Box(canvas, "Over", {500, 500}, {400, 400});
    auto* group = over->GetNode()->AddComponent<CanvasGroup>();
    Box(over->GetNode(), "OverChild", {200, 200}, {100, 100});

    EXPECT_EQ(HitNames({500, 500}), (std::vector<std::string>{"OverChild", "Over", "Under"}));
    group->alpha = 0.0f;  // invisible still blocks
    EXPECT_EQ(HitNames({500, 500}).size(), 3u);
    // The flag reaches down the tree: Over and its child both leave the list.
    group->blocksRaycasts = false;
    EXPECT_EQ(HitNames({500, 500}), (std::vector<std::string>{"Under"}));
    // Restored first, so that only the inactive node can explain the next result.
    group->blocksRaycasts = true;
    over->GetNode()->SetActive(false);
    EXPECT_EQ(HitNames({500, 500}), (std::vector<std::string>{"Under"}));
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(HitNames({500, 500}).empty());
}

TEST_F(UiEventSystemTest, ClickFiresOnReleaseOverTheSameButton) {
    Node* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    Button* ok = UiFactory::CreateButton(canvas, "Ok", "OK", Color(0, 0.5f, 1));
    ok->GetComponent<RectTransform>()->Place({0, 0}, {100, 100}, {200, 100});
    Button* other = UiFactory::CreateButton(canvas, "Other", "Other", Color(1, 0.5f, 0));
    other->GetComponent<RectTransform>()->Place({0, 0}, {500, 100}, {200, 100});
    int okClicks = 0, otherClicks = 0;
    ok->onClick.AddListener([&] { ++okClicks; });
    other->onClick.AddListener([&] { ++otherClicks; });
    // Ok covers x 100 to 300 and Other x 500 to 700, both y 100 to 200, so the points fall well
    // inside their buttons.
    const glm::vec2 onOk{200, 150}, onLabel{200, 150}, onOther{600, 150}, nowhere{900, 900};

    struct Case {
        const char* what;
        glm::vec2 down, up;
        int ok, other;
    } cases[] = {
        {"press and release on the button", onOk, onOk, 1, 0},
        {"release on its label counts (the label passes hits on)", onOk, onLabel, 1, 0},
        {"dragged off and released elsewhere", onOk, nowhere, 0, 0},
        {"dragged onto another button", onOk, onOther, 0, 0},
        {"pressed elsewhere, released on the button", nowhere, onOk, 0, 0},
    };
    for (const Case& c : cases) {
        // The listeners add to shared counters, so every case starts them from zero.
        okClicks = otherClicks = 0;
        Press(scene, c.down);
        EXPECT_EQ(okClicks, 0) << c.what << ": no click on the press";
        Release(scene, c.up);
        EXPECT_EQ(okClicks, c.ok) << c.what;
        EXPECT_EQ(otherClicks, c.other) << c.what;
    }

    // Tint while held, back to normal after.
    Press(scene, onOk);
    EXPECT_EQ(ok->targetGraphic->tint, ok->pressedColor);
    Release(scene, onOk);
    EXPECT_EQ(ok->targetGraphic->tint, ok->normalColor);

    // Replaced listeners: only the new one runs.
    int replaced = 0;
    okClicks = 0;
    ok->onClick.RemoveAllListeners();
    ok->onClick.AddListener([&] { ++replaced; });
    Tap(scene, onOk);
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(replaced, 1);

    // Not interactable, itself or through a canvas group above: no click, disabled tint.
    replaced = 0;
    ok->interactable = false;
    Tap(scene, onOk);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(ok->targetGraphic->tint, ok->disabledColor);
    // The button's own flag is set back, so the missing click below can come only from the canvas
    // group.
    ok->interactable = true;
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    Tap(scene, onOk);
    EXPECT_EQ(replaced, 0);
}

TEST_F(UiEventSystemTest, AFullScreenTargetSwallowsEverythingBehindIt) {
    Node* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    Button* button = UiFactory::CreateButton(canvas, "Ok", "OK", Color(0, 0.5f, 1));
    button->GetComponent<RectTransform>()->Place({0, 0}, {100, 100}, {200, 100});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Node* blocker = UiFactory::CreateCanvas(scene, "Blocker", 100);
    UiFactory::CreateImage(blocker, "Shield", Color(0, 0, 0, 0));  // invisible, full screen

    Tap(scene, {200, 150});
    EXPECT_EQ(clicks, 0);
    // The shield and the button make two entries; the button's label adds none.
    EXPECT_EQ(events.RaycastAll({200, 150}).size(), 2u) << "the raycast still lists what is behind";
    // Only the front hit counts here. The shield has no selectable, so the button behind it is not
    // returned.
    EXPECT_FALSE(events.SelectableAt({200, 150}));
    blocker->SetActive(false);
    Tap(scene, {200, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, SliderFollowsThePointerAndDrivesItsFill) {
    Node* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    Slider* slider =
        UiFactory::CreateSlider(canvas, "Slider", Color(0.9f, 0.9f, 0.9f), Color(0, 0.6f, 1));
    slider->GetComponent<RectTransform>()->Place({0, 0}, {100, 100}, {800, 60});  // x 100..900
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The slider starts at x = 100 and is 800 wide, so (300 - 100) / 800 = 0.25. The press alone
    // already moves the value.
    Press(scene, {300, 130});
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    // The pointer moves within a frame while still held. It ends beyond the slider, and the value
    // stops at 1.
    testsupport::UiFrame(scene, [] {
        Input::FeedPointerMove({1500, 130});
    });  // dragged past the end
    EXPECT_NEAR(slider->Value(), 1.0f, 1e-4f);
    Release(scene, {1500, 130});
    // One call for 0.25 and one for 1.0. The release happens where the pointer already was, so it
    // changes nothing and is not reported.
    EXPECT_EQ(heard.size(), 2u);

    slider->SetValueWithoutNotify(0.5f);
    // No frame runs after the value is set, so the layout is updated by hand before the fill is
    // measured. Half of 800 from x = 100 ends at 500.
    events.UpdateLayout();
    const UiRect& fill = slider->fillRect->ScreenRect();
    EXPECT_NEAR(fill.min.x, 100, 0.01f);
    EXPECT_NEAR(fill.max.x, 500, 0.01f);
    // Still two, because the last change was made without notifying.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(UiEventSystemTest, FindNodeCenterSeesOnlyActiveLaidOutNodes) {
    Node* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    Box(canvas, "Target", {300, 400}, {100, 100});
    // The test makes no layout call before this lookup, yet expects the centre of a node it has
    // just built.
    auto at = events.FindNodeCenter("Target");
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 300, 0.01f);
    EXPECT_NEAR(at->y, 400, 0.01f);
    canvas->FindChild("Target")->SetActive(false);
    // The node still exists but is inactive, and gives the same empty result as a name that is not
    // in the scene.
    EXPECT_FALSE(events.FindNodeCenter("Target"));
    EXPECT_FALSE(events.FindNodeCenter("Nobody"));
}
