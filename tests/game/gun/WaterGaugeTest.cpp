// The water gauges: the gun icons of the budget and the bar over its cells.
#include <gtest/gtest.h>

#include "GunTestScene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "game/gun/IWaterInfo.h"
#include "game/gun/WaterSlider.h"
#include "game/gun/WatergunList.h"
#include "game/gun/WatergunListItem.h"

using namespace engine;
using game::WatergunList;
using game::WatergunListItem;
using game::WaterSlider;
using gun_test::GunScene;

namespace {

// Checks that a water budget turns into the right number of gun icons, bar cells and bar fill. The
// scene builds the list around an inactive item template with a full and an empty picture, and the
// tests read the result back from which picture is active. Values arrive in two ways: by a direct
// SetValue, which takes effect at once, or from a fake stage that the gauge reads during a frame
// while auto-update is on. Both gauges divide the budget by the size of one burst, so the default
// 30 and 10 give three guns or cells.
struct ListScene : GunScene {
    ListScene() {
        Node* n = scene.CreateRoot("WatergunList");
        Node* src = n->CreateChild("Src");
        src->SetActive(false);
        Node* item = src->CreateChild("WatergunItem");
        item->CreateChild("Watergun");
        item->CreateChild("WatergunEmpty");
        item->AddComponent<WatergunListItem>();
        // Added last, so the template and its pictures are already in place when the list
        // component arrives.
        list = n->AddComponent<WatergunList>();
    }
    // "F" for a full icon, "-" for an empty one, left to right.
    std::string Icons() {
        std::string out;
        for (auto& i : list->items) {
            bool full = i->GetNode()->FindChild("Watergun")->ActiveSelf();
            bool empty = i->GetNode()->FindChild("WatergunEmpty")->ActiveSelf();
            // Exactly one picture may be active. Both or neither gives "?", which matches no
            // expected string and so fails the test.
            out += full && !empty ? "F" : !full && empty ? "-" : "?";
        }
        return out;
    }
    WatergunList* list = nullptr;
};

// A component, so that it can sit on a node, and a water source at once. Tests change its fields
// between frames to play a stage that uses up its water.
struct FakeStage : Component, game::IWaterInfo {
    int remain = 0, current = 0, max = 30, once = 10;
    int RemainWater() const override { return remain; }
    int CurrentWater() const override { return current; }
    int MAXWater() const override { return max; }
    int OnceShootWater() const override { return once; }
};

}  // namespace

TEST(WaterGaugeTest, GunIconsFollowTheBudgetRoundingHalvesToEven) {
    ListScene s;
    struct Case {
        int current, remain;
        const char* icons;
    };
    // Three guns of ten drops.
    const Case cases[] = {
        {0, 30, "FFF"}, {5, 20, "FF-"},  // 25 left: 2.5 guns round to 2
        {6, 20, "FFF"},                  // 26: 2.6 -> 3
        {0, 20, "FF-"}, {5, 10, "FF-"},  // 15: 1.5 -> 2
        {0, 5, "---"},                   // 0.5 -> 0
        {0, 0, "---"},
    };
    // One list serves all cases, so icons must also turn back on: the third case goes from two
    // full guns to three.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icons);
        s.list->SetValue(c.current, c.remain, 30, 10);
        EXPECT_EQ(s.Icons(), c.icons);
    }
}

TEST(WaterGaugeTest, FewerGunsDestroyTheFirstIconsAndKeepTheRest) {
    ListScene s;
    s.list->SetValue(0, 30, 30, 10);
    ASSERT_EQ(s.list->items.size(), 3u);
    // Handles and not plain pointers, because they read as null once their icon is destroyed.
    Handle<WatergunListItem> first = s.list->items[0], second = s.list->items[1];
    s.list->SetValue(0, 20, 20, 10);
    // The frame lets the destruction finish before the first handle is checked.
    s.Frame();
    EXPECT_EQ(first.Get(), nullptr);
    ASSERT_EQ(s.list->items.size(), 2u);
    EXPECT_EQ(s.list->items[0], second);
    EXPECT_EQ(s.Icons(), "FF");
    EXPECT_EQ(s.list->GetNode()->ChildCount(), 1 + 2) << "the template and two icons";
    // An unchanged count makes nothing new.
    s.list->SetValue(0, 10, 20, 10);
    EXPECT_EQ(s.list->items[0], second);
    // 10 drops left at 10 a burst fill one of the two guns.
    EXPECT_EQ(s.Icons(), "F-");
}

TEST(WaterGaugeTest, TheListReadsTheStageOnlyWhileAutoUpdating) {
    ListScene s;
    auto* stage = s.scene.CreateRoot("LayerStage")->AddComponent<FakeStage>();
    stage->remain = 30;
    s.list->LayerStageForAutoUpdate = stage;
    s.Frame();
    EXPECT_EQ(s.Icons(), "") << "off by default";
    s.list->EnableAutoUpdate = true;
    s.Frame();
    EXPECT_EQ(s.Icons(), "FFF");
    s.list->EnableAutoUpdate = false;  // a result panel: the gauge freezes
    // If the list still read the stage, this would turn all three icons empty.
    stage->remain = 0;
    s.Frame();
    EXPECT_EQ(s.Icons(), "FFF");
}

TEST(WaterGaugeTest, NoBudgetLeavesTheIconsAlone) {
    ListScene s;
    s.list->SetValue(0, 30, 30, 10);
    s.list->SetValue(0, 0, 0, 10);
    // The call before has a budget of 0, this one a burst of 0, which can't be divided by. Neither
    // may touch the three icons.
    s.list->SetValue(0, 0, 30, 0);
    EXPECT_EQ(s.Icons(), "FFF");
}

TEST(WaterGaugeTest, TheBarShowsTheShareLeftOverOneCellPerBurst) {
    GunScene s;
    Node* n = s.scene.CreateRoot("WaterSlider");
    auto* gauge = n->AddComponent<WaterSlider>();
    gauge->slider = n->CreateChild("Slider")->AddComponent<Slider>();
    gauge->scale = n->CreateChild("Scale")->AddComponent<RawImage>();
    gauge->cellParent = n->CreateChild("Cells");
    gauge->originalCell = s.templates->CreateChild("Cell");
    auto* stage = s.scene.CreateRoot("LayerStage")->AddComponent<FakeStage>();
    stage->remain = 20;
    stage->current = 4;
    gauge->waterInfo = stage;
    gauge->EnableAutoUpdate = true;
    s.Frame();
    // What is left is the remaining 20 plus the current 4, as a share of the maximum 30: 0.8.
    EXPECT_FLOAT_EQ(gauge->slider->Value(), 24.0f / 30.0f);
    EXPECT_EQ(gauge->cells.size(), 3u);
    EXPECT_EQ(gauge->cellParent->ChildCount(), 3);
    EXPECT_FLOAT_EQ(gauge->scale->uvRect.max.y, 3.0f) << "scale marks repeat per cell";

    // The budget drops to 20, so two cells are needed. The first cell goes and the old second one
    // moves to the front, as with the icons.
    Handle<Node> second = gauge->cells[1];
    stage->max = 20;
    stage->remain = 10;
    stage->current = 0;
    s.Frame();
    EXPECT_EQ(gauge->cells.size(), 2u);
    EXPECT_EQ(gauge->cells[0], second);
    EXPECT_FLOAT_EQ(gauge->slider->Value(), 0.5f);

    gauge->SetValue(5, 0, 0);
    EXPECT_FLOAT_EQ(gauge->slider->Value(), 0.0f) << "no budget";
    // Without a budget the bar drops all its cells, where the icon list keeps what it had.
    EXPECT_TRUE(gauge->cells.empty());
}
