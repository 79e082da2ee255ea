#include "content/scenes/StageHud.h"

#include "content/screens/Look.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/gun/WatergunList.h"
#include "game/stage/LayerStage.h"
#include "game/stage/MinimalStageUI.h"
#include "game/stage/StageNameUI.h"

namespace content {

using namespace look;
using engine::Node;
using engine::TextAnchor;
using engine::UiFactory;

namespace {

// The gauge's icons: one water gun per shot of the budget, on a soft tile.
constexpr glm::vec2 kIconCell{104.0f, 84.0f};
constexpr float kIconSpacing = 10.0f;

struct GunColors {
    Color barrel, tank, nozzle, grip;
};

void IconPart(Node* parent, const char* name, Color color, glm::vec2 at, glm::vec2 size,
              float radius) {
    engine::Image* part = UiFactory::CreateImage(parent, name, color, radius);
    part->GetRectTransform()->Place({0.5f, 0.5f}, at, size);
    part->raycastTarget = false;
}

// The water gun of the avatar's hand, flat and side on, nozzle to the right.
// Drawn back to front: the tree order layers the parts.
Node* GunIcon(Node* parent, const char* name, const GunColors& c) {
    Node* gun = UiFactory::CreateRect(parent, name)->GetNode();
    IconPart(gun, "Grip", c.grip, {-14, -16}, {18, 34}, 8);
    IconPart(gun, "Nozzle", c.nozzle, {34, 6}, {20, 14}, 6);
    IconPart(gun, "Barrel", c.barrel, {4, 6}, {62, 24}, 12);
    IconPart(gun, "Tank", c.tank, {-12, 22}, {28, 28}, 14);
    return gun;
}

// "Src/WatergunItem": the template WatergunList clones per shot. It waits
// asleep under the list, where the row's layout leaves it out.
void BuildWatergunItemTemplate(Node* list) {
    Node* src = UiFactory::CreateRect(list, "Src")->GetNode();
    src->SetActive(false);
    engine::Image* tile = UiFactory::CreateImage(src, "WatergunItem", Color(1, 1, 1, 0.85f), 24);
    tile->raycastTarget = false;
    Node* item = tile->GetNode();
    GunIcon(item, "Watergun", {kGrass, kWater, kSun, kCoral});
    // A spent shot: the same gun, faded to one grey, so the row still counts
    // the whole budget.
    const Color spent = Color(kMuted.r, kMuted.g, kMuted.b, 0.45f);
    GunIcon(item, "WatergunEmpty", {spent, spent, spent, spent})->SetActive(false);
}

}  // namespace

Node* BuildStageHud(Node* layer, game::LayerStage* stage, game::GameBlackScreen* blackScreen) {
    Node* controller = layer->CreateChild("UIController");
    Node* canvas = UiFactory::CreateCanvas(controller, "GameCanvas", 20);
    Node* size = SafeColumn(canvas, "Size");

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

    // The water gauge, top left: a row of gun icons, one per shot, full ones
    // first. The top of the screen, so the banner strip at the bottom never
    // covers it; the stage pill sits below the row.
    Node* water = UiFactory::CreateRect(size, "WatergunList")->GetNode();
    water->GetComponent<engine::RectTransform>()->Place({0.0f, 1.0f}, {40, -24}, {1000, 84});
    auto* row = water->AddComponent<engine::GridLayoutGroup>();
    row->cellSize = kIconCell;
    row->spacing = {kIconSpacing, 0.0f};
    row->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    row->constraintCount = 1;
    BuildWatergunItemTemplate(water);
    auto* waterList = water->AddComponent<game::WatergunList>();
    waterList->LayerStageForAutoUpdate = stage;
    waterList->EnableAutoUpdate = true;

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
