// The input blocker: a canvas that swallows taps while active in the scene.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "game/frame/InputBlocker.h"
#include "support/UiTestScene.h"

using namespace engine;

TEST(UiInputBlockerTest, BlocksWhileItsCanvasIsActiveInTheScene) {
    testsupport::UiTestEnvironment env;
    Scene scene("block");
    Node* ui = UiFactory::CreateCanvas(scene, "Ui");
    Button* button = UiFactory::CreateButton(ui, "Go", "Go", Color(0, 0.5f, 1));
    // Fills the canvas, so the tap at (540, 960) lands on the button whenever nothing is in the
    // way.
    button->GetComponent<RectTransform>()->Stretch();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Node* parent = scene.CreateRoot("Overlays");
    Node* node = parent->CreateChild("InputBlocker");
    auto* blocker = node->AddComponent<game::InputBlocker>();
    Node* canvas = UiFactory::CreateCanvas(node, "Canvas", 200);
    // Fully transparent, yet it takes the tap: what blocks is the image being there, not its being
    // visible.
    UiFactory::CreateImage(canvas, "Shield", Color(0, 0, 0, 0));
    blocker->SetBlock(false);
    EXPECT_FALSE(blocker->IsBlock());

    blocker->SetBlock(true);
    EXPECT_TRUE(blocker->IsBlock());
    testsupport::Tap(scene, {540, 960});
    EXPECT_EQ(clicks, 0) << "the blocker swallowed the tap";
    // The blocker was never told to stop. Its answer follows whether the canvas is active through
    // all its parents, so hiding a parent lets the next tap through to the button.
    parent->SetActive(false);
    EXPECT_FALSE(blocker->IsBlock()) << "an inactive parent hides the blocker";
    testsupport::Tap(scene, {540, 960});
    EXPECT_EQ(clicks, 1);
}
