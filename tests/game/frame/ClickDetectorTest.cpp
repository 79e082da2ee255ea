// ClickDetector: an invisible area that still takes the pointer.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiMesh.h"
#include "game/frame/ClickDetector.h"
#include "support/UiTestScene.h"

using namespace engine;

TEST(UiClickDetectorTest, DrawsNothingButMakesItsButtonClickable) {
    testsupport::UiTestEnvironment env;
    Scene scene("detector");
    Node* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    RectTransform* area = UiFactory::CreateRect(canvas, "Area");
    area->Place({0, 0}, {100, 100}, {200, 200});
    auto* detector = area->GetNode()->AddComponent<game::ClickDetector>();
    auto* button = area->GetNode()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // The tap goes through the whole pointer path, so the click proves that the invisible area is
    // hit.
    testsupport::Tap(scene, {150, 150});
    EXPECT_EQ(clicks, 1);
    // Nobody assigned a target graphic; the button took the detector from its own node.
    EXPECT_EQ(button->targetGraphic, detector);
    // Filled by calling the detector directly, to show that it adds no triangles even though it
    // takes the pointer.
    UiMesh mesh;
    detector->PopulateMesh(mesh, UiDrawContext{});
    EXPECT_EQ(mesh.TriangleCount(), 0);
}
