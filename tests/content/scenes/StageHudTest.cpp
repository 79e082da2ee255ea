// The play screen's water gauge as built for the stage: a row of gun icons,
// one per shot of the budget, clear of the stage label on phone and tablet
// screens.
#include "content/scenes/StageHud.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/gun/WatergunList.h"
#include "game/stage/LayerStage.h"
#include "support/UiTestScene.h"

using namespace engine;

TEST(StageHudTest, TheGaugeShowsOneGunPerShotInARowAboveTheStageLabel) {
    const struct {
        const char* name;
        int w, h;
    } screens[] = {{"9:16", 540, 960}, {"3:4", 720, 960}};
    for (const auto& screen : screens) {
        testsupport::UiTestEnvironment env(screen.w, screen.h);
        Scene scene("hud");
        Node* layer = scene.CreateRoot("LayerStage");
        auto* stage = layer->AddComponent<game::LayerStage>();
        Node* hud = content::BuildStageHud(layer, stage, nullptr);
        testsupport::UiFrame(scene);
        scene.Service<EventSystem>().UpdateLayout();

        // A fresh stage: a budget of three shots (300 drops of 100), none loaded.
        auto* list = hud->FindChild("GameCanvas")
                         ->FindChild("Size")
                         ->FindChild("WatergunList")
                         ->GetComponent<game::WatergunList>();
        ASSERT_NE(list, nullptr) << screen.name;
        ASSERT_EQ(list->items.size(), 3u) << screen.name;
        const UiRect label = hud->FindChild("GameCanvas")
                                 ->FindChild("Size")
                                 ->FindChild("StageName")
                                 ->FindChild("NormalStage")
                                 ->GetComponent<RectTransform>()
                                 ->ScreenRect();
        float left = 0.0f;
        for (const auto& item : list->items) {
            ASSERT_TRUE(item) << screen.name;
            Node* icon = item->GetNode();
            EXPECT_FALSE(icon->FindChild("Watergun")->ActiveSelf()) << screen.name;
            EXPECT_TRUE(icon->FindChild("WatergunEmpty")->ActiveSelf()) << screen.name;
            const UiRect r = icon->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_GE(r.min.x, left) << screen.name;  // left to right, apart
            EXPECT_GT(r.Width(), 20.0f) << screen.name;
            EXPECT_LE(r.max.y, float(screen.h)) << screen.name;
            EXPECT_GE(r.min.y, label.max.y) << screen.name;  // above the stage label
            left = r.max.x;
        }
        EXPECT_LE(left, float(screen.w)) << screen.name;
    }
}
