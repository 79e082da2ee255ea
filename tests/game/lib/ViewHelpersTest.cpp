// The view helpers in a running scene: billboards against a turned camera,
// the tweens on both clocks, sizes copied from a grid, and the store-picture
// capture's three frames.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiLayout.h"
#include "game/lib/BillBoard.h"
#include "game/lib/Billboard.h"
#include "game/lib/BillboardAxissY.h"
#include "game/lib/Conv3d2d.h"
#include "game/lib/LayoutGroupPasteToLayoutElement.h"
#include "game/lib/RotationTween.h"
#include "game/lib/ScaleTween.h"
#include "game/lib/ScreenShotCapturer.h"
#include "support/AppStateTest.h"
#include "support/RunBinary.h"
#include "support/UiTestScene.h"

namespace {

// Compares each component within a tolerance, since values that pass through rotations are rarely
// exact.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Gives each test an empty scene that is also the manager's current one. The scene is loaded by a
// member initialiser, so it exists before the test body runs, and TearDown unloads it, after which
// the reference must not be used. The clock is reset there too, because it is global and some
// tests here set its scale to 0.
class ViewHelpersTest : public testsupport::AppStateTest {
  protected:
    // Camera::Main looks in the current scene.
    static engine::Scene& LoadEmptyScene() {
        engine::SceneManager::Register("view-helpers", [](engine::Scene&) {});
        engine::SceneManager::LoadImmediately("view-helpers");
        return *engine::SceneManager::Current();
    }
    void TearDown() override {
        engine::SceneManager::Unload();
        engine::Time::Reset();
    }
    engine::Camera* MainCamera() {
        engine::Node* eye = scene.CreateRoot("Camera");
        eye->SetTag("MainCamera");
        return eye->AddComponent<engine::Camera>();
    }
    engine::Scene& scene = LoadEmptyScene();
};

TEST_F(ViewHelpersTest, BillboardsFaceATurnedCameraAndWaitForOne) {
    engine::Node* a = scene.CreateRoot("A");
    engine::Node* b = scene.CreateRoot("B");
    engine::Node* c = scene.CreateRoot("C");
    // BillBoard and Billboard are two classes that differ by one capital letter and in result: the
    // first faces back at the camera, the second takes the camera's own direction.
    a->AddComponent<game::BillBoard>();
    b->AddComponent<game::Billboard>();
    c->AddComponent<game::BillboardAxissY>();
    // Starting at 10 degrees shows that the node is left alone without a camera, not reset to
    // zero.
    c->SetLocalEulerAngles({0, 10, 0});
    testsupport::UiFrame(scene);  // no camera yet: nothing moves
    EXPECT_EQ(a->Rotation(), glm::quat(1, 0, 0, 0));
    ExpectNear(c->LocalEulerAngles(), {0, 10, 0});

    // The camera arrives only after a first frame, so the components must look for it again and
    // not just once at the start.
    engine::Camera* camera = MainCamera();
    // A turn about the vertical axis keeps the view level, so a node that turns only about its own
    // up can still face the camera exactly.
    camera->GetNode()->SetLocalEulerAngles({0, 60, 0});
    const glm::vec3 view = camera->GetNode()->Forward();
    testsupport::UiFrame(scene);
    ExpectNear(a->Forward(), -view);  // looks back at the camera
    ExpectNear(b->Forward(), view);   // turned as the camera is
    // Turned about its own up only, it too looks back at the camera.
    ExpectNear(c->Forward(), -view);
    ExpectNear(c->Up(), {0, 1, 0});
}

TEST_F(ViewHelpersTest, TweensRunOnTheirClock) {
    engine::Node* spinner = scene.CreateRoot("Spin");
    engine::Node* pauseSpinner = scene.CreateRoot("PauseSpin");
    // This local does not hide the namespace in the lines below: a name before :: is looked up
    // only among namespaces, types and templates.
    auto* game = spinner->AddComponent<game::RotationTween>();
    auto* real = pauseSpinner->AddComponent<game::RotationTween>();
    game->speed = real->speed = {0, 0, 90};
    real->updateMode = game::eUpdateMode::UnScaledTime;
    // At scale 0 the game clock stands still, while unscaled time still adds 4 * 0.125 = 0.5 s,
    // and 90 degrees a second makes that 45.
    engine::Time::SetTimeScale(0.0f);  // a paused screen
    for (int frame = 0; frame < 4; ++frame) {
        // The clock moves on before the update, so the tween reads the step of this frame.
        engine::Time::BeginFrame(0.125);
        scene.Update();
    }
    ExpectNear(spinner->LocalEulerAngles(), {0, 0, 0});
    ExpectNear(pauseSpinner->LocalEulerAngles(), {0, 0, 45});
}

TEST_F(ViewHelpersTest, ScaleTweenFollowsItsCurvesAtTheFractionOfTheLoop) {
    auto* tween = scene.CreateRoot("Pulse")->AddComponent<game::ScaleTween>();
    // Each key is a time and a value: over one loop x rises from 1 to 2 and y falls from 2 to 0.
    // The scale's z stays 1 throughout.
    tween->m_curveX.keys = {{0, 1}, {1, 2}};
    tween->m_curveY.keys = {{0, 2}, {1, 0}};
    struct Case {
        float loop;
        int quarterSeconds;
        glm::vec3 scale;
    };
    // The default 1 s loop: 1.25 s in is a quarter of the way.
    for (Case c :
         {Case{1, 5, {1.25f, 1.5f, 1}}, Case{2, 3, {1.375f, 1.25f, 1}}, Case{0, 1, {1, 2, 1}}}) {
        SCOPED_TRACE(c.loop);
        tween->onceLoopSec = c.loop;
        // The elapsed time adds up over frames, so each row must start again from zero.
        tween->m_sec = 0;
        for (int i = 0; i < c.quarterSeconds; ++i) {
            engine::Time::BeginFrame(0.25);
            scene.Update();
        }
        ExpectNear(tween->GetNode()->LocalScale(), c.scale);
    }
}

TEST_F(ViewHelpersTest, GridSizesAreCopiedOnlyWhenTheyMoveBeyondTheTolerance) {
    engine::Node* grid = scene.CreateRoot("Grid");
    grid->AddComponent<engine::RectTransform>();
    auto* group = grid->AddComponent<engine::GridLayoutGroup>();
    group->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // One column with one child makes one row, so the grid's height follows cellSize.y, which the
    // steps below change.
    group->constraintCount = 1;
    group->cellSize = {100, 50};
    grid->CreateChild("row")->AddComponent<engine::RectTransform>();

    engine::Node* holder = scene.CreateRoot("Holder");
    auto* element = holder->AddComponent<engine::LayoutElement>();
    auto* paste = holder->AddComponent<game::LayoutGroupPasteToLayoutElement>();
    paste->linkTarget = group;
    // Each size has its own switch, and only these two are copied.
    paste->minHeight = paste->preferredWidth = true;
    testsupport::UiFrame(scene);
    EXPECT_FLOAT_EQ(element->minHeight, group->MinHeight());
    EXPECT_FLOAT_EQ(element->preferredWidth, group->PreferredWidth());
    EXPECT_EQ(element->minWidth, -1.0f);  // not asked for

    group->cellSize.y += 0.001f;  // within the tolerance: left alone
    // The -5 is a mark that shows whether the component writes again. It stays although it is far
    // from the grid's height, so the tolerance is measured against the grid's earlier size and not
    // against what the element holds now.
    element->minHeight = -5;
    testsupport::UiFrame(scene);
    EXPECT_EQ(element->minHeight, -5);
    group->cellSize.y += 10;
    testsupport::UiFrame(scene);
    EXPECT_FLOAT_EQ(element->minHeight, group->MinHeight());
}

TEST_F(ViewHelpersTest, CaptureFreezesShowsTheTargetAndSavesOnTheThirdFrame) {
    MainCamera();
    engine::Node* root = scene.CreateRoot("Shots");
    engine::Node* target = root->CreateChild("shop_picture");
    engine::Node* other = root->CreateChild("title_picture");
    auto* capturer = root->AddComponent<game::ScreenShotCapturer>();
    capturer->targetName = "shop_picture";
    const std::string folder = testsupport::TempDir("screenshot-capturer");
    // Sends the saved picture to a temporary folder; it must be set before the capture starts.
    engine::Application::SetPersistentDataPath(folder);

    // The key is fed inside the frame, and that same frame already freezes the clock and hides the
    // sibling. The state then moves one step a frame, 1, 2 and back to 0, and the file appears
    // only with the last step.
    testsupport::UiFrame(scene, [] { engine::Input::FeedKey(engine::KeyCode::Space); });
    EXPECT_EQ(capturer->state, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
    testsupport::UiFrame(scene);
    EXPECT_EQ(capturer->state, 2);
    EXPECT_FALSE(engine::DataFolder::Exists("shop_picture.png"));
    testsupport::UiFrame(scene);
    EXPECT_EQ(capturer->state, 0);
    EXPECT_TRUE(engine::DataFolder::Exists("shop_picture.png"));
    // Saving does not start the clock again; the scale stays 0 until something else sets it.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    std::filesystem::remove_all(folder);
}

TEST_F(ViewHelpersTest, APinnedRectangleSitsOverItsTargetOnScreen) {
    // The environment lasts as long as this variable, so it needs a name: an unnamed temporary
    // would be gone at the end of the line.
    testsupport::UiTestEnvironment env(720, 1280);
    MainCamera()->GetNode()->SetLocalPosition({0, 0, -10});
    engine::Node* enemy = scene.CreateRoot("Enemy");
    enemy->SetLocalPosition({1.5f, -2.0f, 0});
    auto* canvas = engine::UiFactory::CreateCanvas(scene.CreateRoot("Screen"), "Canvas", 10)
                       ->GetComponent<engine::Canvas>();
    engine::RectTransform* label = engine::UiFactory::CreateRect(canvas->GetNode(), "Label");
    // An anchor away from the centre catches a pin that forgets to allow for it: on a 720 by 1280
    // area it lies at (144, 896).
    label->Place({0.2f, 0.7f}, {0, 0}, {50, 20});
    auto* pin = label->GetNode()->AddComponent<game::Conv3d2d>();
    pin->target = enemy;
    std::vector<engine::UiElement> out;
    // The pin runs in the frame and the layout follows, so the second round lets it work from a
    // canvas that has been laid out, and its result is then laid out in turn.
    for (unsigned stamp = 1; stamp <= 2; ++stamp) {
        testsupport::UiFrame(scene);
        engine::UiLayout::LayoutCanvas(*canvas, {720.0f, 1280.0f}, stamp, out);
    }
    const glm::vec3 expected = engine::Camera::Main()->WorldToScreenPoint(enemy->Position());
    const engine::UiRect& shown = label->ScreenRect();
    // Place puts the pivot at the anchor, here off the rectangle's centre.
    const glm::vec2 pivotOnScreen = glm::mix(shown.min, shown.max, label->pivot);
    EXPECT_NEAR(pivotOnScreen.x, expected.x, 0.01f);
    EXPECT_NEAR(pivotOnScreen.y, expected.y, 0.01f);
}

}  // namespace
