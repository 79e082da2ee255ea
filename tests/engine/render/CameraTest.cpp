// Camera conversions between screen, viewport and world, and camera order.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Compares vectors axis by axis within 0.001, naming the case on failure, for tests that convert
// points between screen pixels, viewport fractions and world units. Those tests set the screen to
// 540 x 960 first, because the conversions depend on its size. The last test needs no screen: it
// checks which cameras a scene lists and in what order.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

}  // namespace

TEST(RenderCameraTest, ScreenAndWorldPointsMatchTheOrthographicView) {
    Screen::SetSize(540, 960);
    Scene scene("t");
    Node* n = scene.CreateRoot("Cam");
    n->SetLocalPosition({2, 3, -10});
    auto* cam = n->AddComponent<Camera>();
    cam->orthographicSize = 8;  // 16 units tall, 9 wide on a 9:16 screen
    // Each row is checked in both directions. 960 pixels over 16 units makes 60 pixels a unit, so
    // (330, 540) lies 60 pixels right of and above the centre and lands at (3, 4). The third
    // screen value is the distance from the camera: 4 in front of z = -10 is z = -6.
    struct Case {
        const char* what;
        ViewportRect rect;
        glm::vec3 screen;
        glm::vec3 world;
    } cases[] = {
        {"centre", {}, {270, 480, 10}, {2, 3, 0}},
        {"bottom-left corner", {}, {0, 0, 10}, {2 - 4.5f, 3 - 8, 0}},
        {"top-right corner", {}, {540, 960, 10}, {2 + 4.5f, 3 + 8, 0}},
        {"depth is the distance in front", {}, {270, 480, 4}, {2, 3, -6}},
        {"one pixel is 1/60 unit", {}, {330, 540, 10}, {3, 4, 0}},
        // Left half of the screen: 270 x 960 pixels, so 4.5 / 2 units half-width.
        {"viewport centre", {0, 0, 0.5f, 1}, {135, 480, 10}, {2, 3, 0}},
        {"viewport right edge", {0, 0, 0.5f, 1}, {270, 480, 10}, {2 + 2.25f, 3, 0}},
        {"offset viewport", {0.5f, 0.5f, 0.5f, 0.5f}, {405, 720, 10}, {2, 3, 0}},
    };
    for (auto& c : cases) {
        // Screen points stay in pixels of the whole screen whatever the viewport. The offset one
        // spans 270 to 540 by 480 to 960, so its centre is (405, 720).
        cam->rect = c.rect;
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, c.what);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, c.what);
    }
}

TEST(RenderCameraTest, ViewportPointsAndARotatedCamera) {
    Screen::SetSize(540, 960);
    Scene scene("t");
    Node* n = scene.CreateRoot("Cam");
    auto* cam = n->AddComponent<Camera>();
    // Covers x from 270 to 540 and y from 240 to 720, which are the corners used below.
    cam->rect = {0.5f, 0.25f, 0.5f, 0.5f};
    ExpectNear(cam->ScreenToViewportPoint({270, 240, 1}), {0, 0, 1}, "viewport origin");
    ExpectNear(cam->ScreenToViewportPoint({540, 720, 1}), {1, 1, 1}, "viewport top-right");
    ExpectNear(cam->ViewportToScreenPoint({0.5f, 0.5f, 3}), {405, 480, 3}, "viewport centre");
    // Shows only that the two conversions undo each other; the checks above pin the actual values.
    ExpectNear(cam->WorldToViewportPoint(cam->ViewportToWorldPoint({0.2f, 0.7f, 5})),
               {0.2f, 0.7f, 5}, "round trip");

    // Rolled 90° about z: the screen's up is the world's -x (96 pixels a unit).
    cam->rect = {};
    n->SetLocalEulerAngles({0, 0, 90});
    glm::vec3 up = cam->ScreenToWorldPoint({270, 480 + 96, 10});
    glm::vec3 mid = cam->ScreenToWorldPoint({270, 480, 10});
    // Taking the difference of two points cancels the camera's position and leaves the direction
    // alone.
    EXPECT_NEAR(up.x - mid.x, -1.0f, 1e-3f);
    EXPECT_NEAR(up.y - mid.y, 0.0f, 1e-3f);
}

TEST(RenderCameraTest, CamerasDrawByDepthThenTreeOrderAndMainIsTagged) {
    Scene scene("t");
    auto add = [&](const char* name, float depth) {
        auto* c = scene.CreateRoot(name)->AddComponent<Camera>();
        c->depth = depth;
        return c;
    };
    Camera* a = add("A", 1);
    Camera* b = add("B", -1);
    Camera* c = add("C", 1);
    Camera* d = add("D", 0);
    d->SetEnabled(false);
    // B has the lowest depth and comes first; A and C tie at 1 and keep tree order. D would sit
    // between them and B at depth 0, but it is disabled.
    EXPECT_EQ(Camera::AllCameras(scene), (std::vector<Camera*>{b, a, c}));
    // A camera on an inactive node is left out just like a disabled one.
    c->GetNode()->SetActive(false);
    EXPECT_EQ(Camera::AllCameras(scene), (std::vector<Camera*>{b, a}));
    EXPECT_EQ(Camera::Main(), nullptr);  // not the current scene, and nothing is tagged
}
