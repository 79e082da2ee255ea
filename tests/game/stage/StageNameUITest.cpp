// The stage number label: index + 1, rewritten only when the index changes,
// and no label at all on bonus stages.
#include "game/stage/StageNameUI.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/game/stage/StageTestScene.h"

TEST(StageNameUITest, ShowsTheStageNumberOnceAndNothingOnBonusStages) {
    stagetest::StageScene t;
    engine::Node* hud = t.layer->CreateChild("StageName");
    engine::Node* normal = hud->CreateChild("NormalStage");
    engine::Node* bonus = hud->CreateChild("BonusStage");
    auto* label = normal->AddComponent<engine::Text>();
    auto* ui = hud->AddComponent<game::StageNameUI>();
    ui->normalStage = normal;
    ui->bonusStage = bonus;
    ui->normalStageText = label;

    ui->Update();  // no stage to read: an error line, nothing shown
    EXPECT_EQ(label->text, "");
    ui->layerStage = t.stage;

    t.stage->StartGame(0);
    t.Step();
    EXPECT_EQ(label->text, "STAGE1");
    EXPECT_TRUE(normal->ActiveSelf());
    EXPECT_FALSE(bonus->ActiveSelf());

    label->text = "kept";
    t.stage->ResetStage();  // a retry: same index, the label is left alone
    t.Step();
    EXPECT_EQ(label->text, "kept");

    t.stage->StartGame(9);
    t.Step();
    EXPECT_FALSE(normal->ActiveSelf());
    EXPECT_FALSE(bonus->ActiveSelf());
    t.stage->StartGame(1);
    t.Step();
    EXPECT_EQ(label->text, "STAGE2");
    EXPECT_TRUE(normal->ActiveSelf());
}

TEST(StageNameUITest, ALabelComingIntoViewShowsTheNumberBeforeItsFirstUpdate) {
    stagetest::StageScene t;
    engine::Node* hud = t.layer->CreateChild("StageName");
    engine::Node* normal = hud->CreateChild("NormalStage");
    auto* label = normal->AddComponent<engine::Text>();
    label->text = "STAGE1";  // the placeholder the screen is built with
    auto* ui = hud->AddComponent<game::StageNameUI>();
    ui->normalStage = normal;
    ui->normalStageText = label;
    ui->layerStage = t.stage;
    hud->SetActive(false);
    t.stage->StartGame(1);
    t.Step();
    ASSERT_EQ(t.stage->CurrentStageIndex(), 1);

    hud->SetActive(true);  // drawn this frame, before any Update
    EXPECT_EQ(label->text, "STAGE2");
}
