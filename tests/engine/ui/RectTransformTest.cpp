// Layout of rect transforms under a canvas at several screen proportions.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.max.x, max.x, 0.01f) << what;
    EXPECT_NEAR(r.max.y, max.y, 0.01f) << what;
}

}  // namespace

// One screen built at 1080 x 1920, laid out on three proportions. Expand keeps
// the whole reference area on screen: the short side sets the scale.
TEST(UiRectTransformTest, LayoutAtThreeAspectRatios) {
    struct Case {
        const char* name;
        int w, h;
        float scale;       // expected pixels per canvas unit
        glm::vec2 canvas;  // expected canvas size in units
    } cases[] = {
        {"3:4", 1536, 2048, 2048.0f / 1920.0f, {1536.0f / (2048.0f / 1920.0f), 1920.0f}},
        {"9:16", 540, 960, 0.5f, {1080.0f, 1920.0f}},
        {"9:19.5", 1080, 2340, 1.0f, {1080.0f, 2340.0f}},
    };
    for (const Case& c : cases) {
        testsupport::UiTestEnvironment env(c.w, c.h);
        Scene scene("layout");
        Node* root = UiFactory::CreateCanvas(scene, "Canvas");
        // A 400 x 200 box 100 units above the centre.
        RectTransform* box = UiFactory::CreateRect(root, "Box");
        box->Place({0.5f, 0.5f}, {0, 100}, {400, 200});
        // A bar stretched along the top, 20 in from the sides, 150 tall.
        RectTransform* bar = UiFactory::CreateRect(root, "Bar");
        bar->anchorMin = {0, 1};
        bar->anchorMax = {1, 1};
        bar->pivot = {0.5f, 1};
        bar->sizeDelta = {-40, 150};
        // A child of the bar at its bottom-right corner, scaled by 2 from its pivot.
        RectTransform* corner = UiFactory::CreateRect(bar->GetNode(), "Corner");
        corner->Place({1, 0}, {0, 0}, {50, 50});
        corner->GetNode()->SetLocalScale({2, 2, 1});

        scene.Service<EventSystem>().UpdateLayout();
        Canvas* canvas = root->GetComponent<Canvas>();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.name;
        EXPECT_NEAR(canvas->CanvasSize().x, c.canvas.x, 0.01f) << c.name;
        EXPECT_NEAR(canvas->CanvasSize().y, c.canvas.y, 0.01f) << c.name;

        float s = c.scale;
        glm::vec2 center{c.w * 0.5f, c.h * 0.5f};
        ExpectRect(box->ScreenRect(), center + glm::vec2(-200, 0) * s,
                   center + glm::vec2(200, 200) * s, std::string(c.name) + " box");
        ExpectRect(bar->ScreenRect(), {20 * s, c.h - 150 * s}, {c.w - 20 * s, float(c.h)},
                   std::string(c.name) + " bar");
        ExpectRect(corner->ScreenRect(), {c.w - 20 * s - 100 * s, c.h - 150 * s},
                   {c.w - 20 * s, c.h - 150 * s + 100 * s}, std::string(c.name) + " corner");
        // The node's world position is the pivot in screen pixels.
        EXPECT_NEAR(box->GetNode()->Position().x, center.x, 0.01f) << c.name;
        EXPECT_NEAR(box->GetNode()->Position().y, center.y + 100 * s, 0.01f) << c.name;
    }
}

TEST(UiRectTransformTest, ResizingTheWindowRelaysOutTheSameFrame) {
    testsupport::UiTestEnvironment env(540, 960);
    Scene scene("resize");
    Node* root = UiFactory::CreateCanvas(scene, "Canvas");
    RectTransform* full = UiFactory::CreateRect(root, "Full");
    auto& events = scene.Service<EventSystem>();
    events.UpdateLayout();
    ExpectRect(full->ScreenRect(), {0, 0}, {540, 960}, "before");
    Screen::SetSize(800, 600);  // landscape: the height sets the scale
    events.UpdateLayout();
    ExpectRect(full->ScreenRect(), {0, 0}, {800, 600}, "after");
    EXPECT_NEAR(root->GetComponent<Canvas>()->ScaleFactor(), 600.0f / 1920.0f, 1e-5f);
}

TEST(UiRectTransformTest, ScaleModes) {
    Canvas canvas;
    struct Case {
        Canvas::ScaleMode mode;
        float match;
        glm::vec2 screen;
        float expect;
    } cases[] = {
        {Canvas::ScaleMode::Expand, 0, {1080, 2340}, 1.0f},
        {Canvas::ScaleMode::Shrink, 0, {1080, 2340}, 2340.0f / 1920.0f},
        {Canvas::ScaleMode::MatchWidthOrHeight, 0, {540, 1200}, 0.5f},
        {Canvas::ScaleMode::MatchWidthOrHeight, 1, {540, 1200}, 1200.0f / 1920.0f},
        // Halfway is the geometric mean of the two ratios.
        {Canvas::ScaleMode::MatchWidthOrHeight,
         0.5f,
         {540, 1200},
         std::sqrt(0.5f * 1200.0f / 1920.0f)},
    };
    for (const Case& c : cases) {
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactorFor(c.screen), c.expect, 1e-5f);
    }
}

TEST(UiRectTransformTest, StretchBetweenInsetsEachEdge) {
    testsupport::UiTestEnvironment env(1080, 1920);
    Scene scene("insets");
    Node* root = UiFactory::CreateCanvas(scene, "Canvas");
    RectTransform* panel = UiFactory::CreateRect(root, "Panel");
    panel->pivot = {0.2f, 0.7f};
    panel->StretchBetween({0, 0}, {1, 0.5f}, {10, 20}, {30, 40});
    scene.Service<EventSystem>().UpdateLayout();
    ExpectRect(panel->ScreenRect(), {10, 20}, {1050, 920}, "panel");
}
