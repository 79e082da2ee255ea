// The fires' hit-point bars: rebuilt when a stage brings another number of
// fires, full until a fire is hit.
#include "game/stage/FireHpUI.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/UiFactory.h"
#include "game/stage/map/BlockFire.h"
#include "game/stage/map/CanAttackObjectFactory.h"

using namespace engine;

TEST(FireHpUITest, RebuildsItsBarsForEachStagesFiresAndShowsTheirHitPoints) {
    Scene scene("fire-hp");
    Node* map = scene.CreateRoot("Map");
    Node* clones = map->CreateChild("BlockClone");
    auto* fires = map->AddComponent<game::CanAttackObjectFactory>();
    Node* canvas = UiFactory::CreateCanvas(scene.CreateRoot("UI"), "Canvas", 0);
    Node* templates = canvas->CreateChild("Templates");
    // The template bar lives under an inactive parent, so it isn't shown itself; the copies made
    // from it must be active in the list.
    templates->SetActive(false);
    Node* bar = UiFactory::CreateRect(templates, "FireHp")->GetNode();
    UiFactory::CreateSlider(bar, "Hp", Color(0, 0, 0, 1), Color(1, 0, 0, 1));
    Node* list = UiFactory::CreateRect(canvas, "FireList")->GetNode();
    auto* ui = canvas->AddComponent<game::FireHpUI>();
    ui->hpResource = bar;
    ui->listParent = list;
    ui->factory = fires;

    // Plays a stage change in its order: the old fires go, the new ones are added, the factory
    // reads them, and then the bars follow in Update(). The removal must be immediate, since the
    // loop waits for the child count to fall.
    auto stageWith = [&](int n) {
        while (clones->ChildCount() > 0) DestroyImmediate(clones->GetChild(0));
        for (int i = 0; i < n; ++i) clones->CreateChild("fire")->AddComponent<game::BlockFire>();
        fires->ReadForNewStage();
        ui->Update();
    };
    stageWith(2);
    ASSERT_EQ(ui->fireData.size(), 2u);
    // A handle rather than a plain pointer, so that it can be tested after its node is destroyed.
    Handle<Node> firstBar = ui->fireData[0].Body;
    stageWith(3);
    ASSERT_EQ(ui->fireData.size(), 3u);
    EXPECT_FALSE(firstBar) << "the old bars are gone at once";
    // Three, not five: the two bars of the stage before have left the list.
    EXPECT_EQ(list->ChildCount(), 3);
    for (const auto& d : ui->fireData) {
        ASSERT_TRUE(d.Body && d.HpSlider);
        EXPECT_TRUE(d.Body->ActiveSelf());
        EXPECT_EQ(d.HpSlider->Value(), 1.0f);
    }
    // Damage of 15 takes the second fire's bar from 1.0 to 0.5, so a fire starts with 30 hit
    // points. The first fire's bar must stay full.
    fires->Damage(fires->CanAttackObjects()[1].Body.Get(), 15.0f);
    ui->Update();
    EXPECT_EQ(ui->fireData[0].HpSlider->Value(), 1.0f);
    EXPECT_EQ(ui->fireData[1].HpSlider->Value(), 0.5f);
    EXPECT_EQ(list->ChildCount(), 3) << "same fires, same bars";
}
