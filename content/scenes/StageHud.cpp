#include "content/scenes/StageHud.h"

#include "content/screens/Look.h"
#include "game/gun/WatergunList.h"
#include "game/stage/LayerStage.h"
#include "game/stage/MinimalStageUI.h"
#include "game/stage/StageNameUI.h"

namespace content {

using namespace look;
using engine::Node;
using engine::TextAnchor;
using engine::UiFactory;

Node* BuildStageHud(Node* layer, game::LayerStage* stage, game::GameBlackScreen* blackScreen) {
    Node* controller = layer->CreateChild("UIController");
    Node* canvas = UiFactory::CreateCanvas(controller, "GameCanvas", 20);
    Node* size = Column(canvas, "Size");

    // The stage number, top centre, on a soft pill.
    Node* name = UiFactory::CreateRect(size, "StageName")->GetNode();
    engine::Image* pill = UiFactory::CreateImage(name, "NormalStage", Color(1, 1, 1, 0.85f), 40);
    pill->GetRectTransform()->Place({0.5f, 1.0f}, {0, -170}, {400, 100});
    pill->raycastTarget = false;
    engine::Text* number = Label(pill->GetNode(), "NormalStageText", "STAGE1", 60, {0.5f, 0.5f},
                                 {0, 0}, {380, 90}, kDeepWater, TextAnchor::MiddleCenter, true);
    engine::Image* bonus = UiFactory::CreateImage(name, "BonusStage", kSun, 40);
    bonus->GetRectTransform()->Place({0.5f, 1.0f}, {0, -170}, {520, 100});
    bonus->raycastTarget = false;
    Label(bonus->GetNode(), "BonusStageText", "BONUS STAGE", 60, {0.5f, 0.5f}, {0, 0}, {500, 90},
          kInk, TextAnchor::MiddleCenter, true);
    bonus->GetNode()->SetActive(false);
    auto* nameUI = name->AddComponent<game::StageNameUI>();
    nameUI->normalStage = pill->GetNode();
    nameUI->bonusStage = bonus->GetNode();
    nameUI->normalStageText = number;
    nameUI->layerStage = stage;

    // The water gauge, top left.
    engine::Image* gauge = UiFactory::CreateImage(size, "WatergunList", Color(1, 1, 1, 0.85f), 40);
    gauge->GetRectTransform()->Place({0.0f, 1.0f}, {40, -60}, {260, 90});
    gauge->raycastTarget = false;
    Label(gauge->GetNode(), "WaterLabel", "WATER", 44, {0.5f, 0.5f}, {0, 0}, {240, 80}, kWater,
          TextAnchor::MiddleCenter, true);
    auto* waterList = gauge->GetNode()->AddComponent<game::WatergunList>();
    waterList->LayerStageForAutoUpdate = stage;

    // The bonus stage's start: the middle of the screen.
    engine::Button* start = PlacedButton(size, "ButtonContinueWaitInput", "TAP TO START", kCoral,
                                         {0.5f, 0.5f}, {0, -120}, {720, 160}, 64);
    start->GetNode()->SetActive(false);

    auto* ui = controller->AddComponent<game::MinimalStageUI>();
    ui->layerStage = stage;
    ui->blackScreen = blackScreen;
    ui->buttonContinueWaitInput = start;
    ui->watergunList = waterList;
    return controller;
}

}  // namespace content
