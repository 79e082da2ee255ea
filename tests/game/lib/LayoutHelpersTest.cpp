// The layout helpers on a real canvas: the safe-area column at the four phone
// shapes with a notch, the inner area's scale, the aspect fitter's modes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiLayout.h"
#include "game/lib/AspectFitterScale.h"
#include "game/lib/AspectLayoutElementController.h"
#include "game/lib/SimpeSafeArea.h"
#include "game/lib/SimpleInnerArea.h"
#include "support/UiTestScene.h"

using engine::RectTransform;

namespace {

// Runs layout components on a real canvas and compares the resulting rectangles, anchors and
// scales with worked values. Each test sets up a screen, builds a canvas in the scene, adds a
// rectangle with the helper on it and then calls Frame. A frame updates the components before it
// lays out the canvas, so a helper that reads a laid-out size sees the one from the frame before;
// that is why some tests call Frame twice or more. Tests that loop over screens replace the scene
// and must call Build again, as the canvas pointer belongs to the old scene.
class LayoutHelpersTest : public testing::Test {
  protected:
    // The insets are global to the process, so a notch left set would shift the layouts of later
    // tests.
    void TearDown() override { engine::Screen::SetSafeInsets({}); }
    // A frame, then the layout the renderer would do.
    void Frame() {
        testsupport::UiFrame(*scene);
        std::vector<engine::UiElement> out;
        // The stamp grows with each call, so that no two layouts carry the same number.
        engine::UiLayout::LayoutCanvas(
            *canvas, {float(engine::Screen::Width()), float(engine::Screen::Height())}, ++stamp,
            out);
    }
    void Build() {
        canvas = engine::UiFactory::CreateCanvas(scene->CreateRoot("Screen"), "Canvas", 10)
                     ->GetComponent<engine::Canvas>();
    }
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("layout");
    engine::Canvas* canvas = nullptr;
    unsigned stamp = 0;
};

TEST_F(LayoutHelpersTest, TheColumnKeepsToTheSafeAreaAndAboveTheBannerAtEveryPhoneShape) {
    struct Case {
        int w, h;
    };
    for (Case c : {Case{720, 1280}, Case{720, 960}, Case{720, 1560}, Case{720, 1680}}) {
        testsupport::UiTestEnvironment env(c.w, c.h);
        // The top inset comes first, then the bottom and the left one. Here that is 88 pixels
        // above and 68 below.
        engine::Screen::SetSafeInsets({88, 68, 0, 0});
        scene = std::make_unique<engine::Scene>("layout");
        Build();
        RectTransform* column = engine::UiFactory::CreateRect(canvas->GetNode(), "Size");
        // Both anchors sit at half the width, so sizeDelta.x is the column's full width.
        // Vertically they span the parent, and a sizeDelta.y of 0 adds nothing to that.
        column->anchorMin = {0.5f, 0.0f};
        column->anchorMax = {0.5f, 1.0f};
        column->sizeDelta = {1080.0f, 0.0f};
        auto* safe = column->GetNode()->AddComponent<game::SimpeSafeArea>();
        safe->maxWidth = 1080.0f;
        safe->clearBottomBanner = true;
        // Buttons at the column's four corners.
        std::vector<RectTransform*> corners;
        for (glm::vec2 a : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
            corners.push_back(engine::UiFactory::CreateRect(column->GetNode(), "Corner"));
            corners.back()->Place(a, {0, 0}, {200, 100});
        }
        Frame();

        const int banner = game::SimpeSafeArea::BannerHeightFor(c.w);
        const engine::UiRect& r = column->ScreenRect();
        const std::string shape = std::to_string(c.w) + "x" + std::to_string(c.h);
        // y grows upwards, so the top edge lies at the height less the notch: 1280 - 88 = 1192 on
        // the first shape.
        EXPECT_NEAR(r.max.y, c.h - 88, 0.5) << shape << ": under the notch";
        // The bottom inset and the banner add up; the banner's height depends on the screen's
        // width.
        EXPECT_NEAR(r.min.y, 68 + banner, 0.5) << shape << ": under the banner";
        // The column is 1080 canvas units wide, and the scale factor turns them into pixels.
        EXPECT_NEAR(r.Width(), 1080 * canvas->ScaleFactor(), 0.5) << shape << ": the column";
        EXPECT_NEAR(r.Center().x, c.w / 2.0f, 0.5) << shape;
        for (RectTransform* corner : corners) {
            const engine::UiRect& b = corner->ScreenRect();
            // The small slack takes up float rounding at the edges.
            EXPECT_GE(b.min.x, -0.01f) << shape;
            EXPECT_LE(b.max.x, c.w + 0.01f) << shape;
            EXPECT_LE(b.max.y, c.h - 88 + 0.01f) << shape;
            EXPECT_GE(b.min.y, 68 + banner - 0.01f) << shape;
        }
    }
}

TEST_F(LayoutHelpersTest, TheSafeAreaFollowsAChangeOfScreenOrInsetsAndOnlyThen) {
    testsupport::UiTestEnvironment env(720, 1280);
    Build();
    RectTransform* full = engine::UiFactory::CreateRect(canvas->GetNode(), "Full");
    full->Stretch();
    auto* safe = full->GetNode()->AddComponent<game::SimpeSafeArea>();
    Frame();
    // With no insets the safe area is the whole screen, so the anchors span the parent.
    EXPECT_EQ(full->anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(full->anchorMax, glm::vec2(1, 1));

    // Moved by hand while nothing changed: left alone.
    full->anchorMax = {1.0f, 0.5f};
    Frame();
    EXPECT_EQ(full->anchorMax, glm::vec2(1.0f, 0.5f));

    engine::Screen::SetSafeInsets({128, 0, 72, 0});
    Frame();
    // Insets become shares of the screen: 72 of 720 gives 0.1 on the left, and 128 of 1280 gives a
    // top anchor of 0.9. The 0.5 set by hand is overwritten, as the insets have changed.
    EXPECT_FLOAT_EQ(full->anchorMin.x, 72.0f / 720.0f);
    EXPECT_FLOAT_EQ(full->anchorMax.y, 1.0f - 128.0f / 1280.0f);
    EXPECT_EQ(safe->pre_w, 720);

    engine::Screen::SetSize(1280, 720);
    Frame();
    EXPECT_EQ(safe->pre_w, 1280);
    // Only the size changed. The same 72 pixels are now a smaller share, 72 / 1280 = 0.05625.
    EXPECT_FLOAT_EQ(full->anchorMin.x, 72.0f / 1280.0f);
}

TEST_F(LayoutHelpersTest, TheInnerAreaScalesOnlyScreensWiderThanNineBySixteen) {
    struct Case {
        int w, h;
        float scale;
    };
    // 1440 x 1920 has an aspect of 0.75 against 0.5625 for 9:16, so the scale is 0.5625 / 0.75 =
    // 0.75. 720 x 1560 is narrower than 9:16 and stays at 1.
    for (Case c : {Case{1080, 1920, 1.0f}, Case{720, 1560, 1.0f}, Case{1440, 1920, 0.75f}}) {
        testsupport::UiTestEnvironment env(c.w, c.h);
        scene = std::make_unique<engine::Scene>("layout");
        Build();
        canvas->scaleMode = engine::Canvas::ScaleMode::MatchWidthOrHeight;
        RectTransform* inner = engine::UiFactory::CreateRect(canvas->GetNode(), "Inner");
        inner->Stretch();
        inner->GetNode()->AddComponent<game::SimpleInnerArea>();
        // The area's size is worked out over several frames, each from the layout before it, so it
        // gets time to settle.
        for (int i = 0; i < 60; ++i) Frame();
        EXPECT_FLOAT_EQ(inner->GetNode()->LocalScale().x, c.scale) << c.w << "x" << c.h;
        if (c.scale == 1.0f) {
            EXPECT_EQ(inner->sizeDelta, glm::vec2(0, 0));
        } else {
            // Settled: scaled down, it still spans the canvas's height.
            const float canvasH = canvas->CanvasSize().y;
            EXPECT_NEAR(inner->Rect().Height() * c.scale, canvasH, 1.0f);
        }
    }
}

TEST_F(LayoutHelpersTest, TheAspectFitterScalesToItsMode) {
    using Mode = game::AspectFitterScale::AspectMode;
    struct Case {
        Mode mode;
        float aspect;
        // The scale is the wanted size over the box's own 200 x 100. A width of 200 at aspect 4
        // wants a height of 50, so y is 0.5; an aspect of 0 gives a height of 0 and no division.
        // EnvelopeParent at 4 makes 400 x 100, needs a factor of 4 to cover the parent's height
        // and ends at 1600 x 400, which is 8 by 4.
        glm::vec2 scale;
    };
    // A 200 x 100 rectangle inside a 400 x 400 parent.
    for (Case c :
         {Case{Mode::None, 2.0f, {1, 1}}, Case{Mode::WidthControlsHeight, 4.0f, {1, 0.5f}},
          Case{Mode::WidthControlsHeight, 0.0f, {1, 0}},
          Case{Mode::HeightControlsWidth, 1.0f, {0.5f, 1}},
          Case{Mode::FitInParent, 1.0f, {2, 4}},  // 100 x 100 at 4: 400 x 400
          Case{Mode::FitInParent, 2.0f, {2, 2}}, Case{Mode::EnvelopeParent, 4.0f, {8, 4}}}) {
        testsupport::UiTestEnvironment env(1080, 1920);
        scene = std::make_unique<engine::Scene>("layout");
        Build();
        RectTransform* parent = engine::UiFactory::CreateRect(canvas->GetNode(), "Parent");
        parent->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
        RectTransform* box = engine::UiFactory::CreateRect(parent->GetNode(), "Box");
        box->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
        auto* fitter = box->GetNode()->AddComponent<game::AspectFitterScale>();
        fitter->aspect_mode = c.mode;
        fitter->aspect = c.aspect;
        Frame();  // lays out the sizes the fitter reads
        Frame();
        const glm::vec3 s = box->GetNode()->LocalScale();
        EXPECT_FLOAT_EQ(s.x, c.scale.x) << int(c.mode) << " at " << c.aspect;
        EXPECT_FLOAT_EQ(s.y, c.scale.y) << int(c.mode) << " at " << c.aspect;
    }
}

}  // namespace

namespace {

TEST_F(LayoutHelpersTest, TheLayoutMinimumFollowsTheAspectOnlyWhenTheRectangleResizes) {
    testsupport::UiTestEnvironment env(720, 1280);
    Build();
    RectTransform* rect = engine::UiFactory::CreateRect(canvas->GetNode(), "Banner");
    rect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 100.0f});
    auto* element = rect->GetNode()->AddComponent<engine::LayoutElement>();
    auto* keeper = rect->GetNode()->AddComponent<game::AspectLayoutElementController>();
    keeper->aspect_mode = game::AspectLayoutElementController::AspectMode::WidthControlsHeight;
    keeper->aspect = 2.0f;
    Frame();
    Frame();  // the first frame saw no layout yet
    // The width of 400 over the aspect of 2.
    EXPECT_FLOAT_EQ(element->minHeight, 200.0f);

    element->minHeight = 7.0f;  // set elsewhere while the size holds: left alone
    Frame();
    EXPECT_FLOAT_EQ(element->minHeight, 7.0f);

    // The new width is what makes the controller work again; the new aspect alone would not. An
    // aspect of 0 then gives a minimum of 0 instead of a division by zero.
    rect->sizeDelta = {300.0f, 100.0f};
    keeper->aspect = 0.0f;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(element->minHeight, 0.0f);

    keeper->aspect_mode = game::AspectLayoutElementController::AspectMode::HeightControlsWidth;
    keeper->aspect = 1.5f;
    // The width stays at 300 and only the height changes, which is enough to count as a resize.
    // The minimum width is then 120 * 1.5 = 180.
    rect->sizeDelta = {300.0f, 120.0f};
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(element->minWidth, 180.0f);
}

}  // namespace
