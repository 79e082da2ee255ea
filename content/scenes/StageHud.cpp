#include "content/scenes/StageHud.h"

#include "content/scenes/StagePanels.h"
#include "content/screens/Look.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/gun/WatergunList.h"
#include "game/stage/LayerStage.h"
#include "game/stage/StageNameUI.h"
#include "game/ui/UIController.h"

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

// The pause button: two bars on a white disc.
Node* BuildPauseButton(Node* parent) {
    Node* button = CasualButton(parent, game::UIController::kPauseButton, "", kWhite, {1.0f, 1.0f},
                                {-30, -18}, {112, 112}, 40);
    for (float x : {-14.0f, 14.0f})
        IconPart(button, x < 0 ? "BarL" : "BarR", kDeepWater, {x, 6}, {16, 46}, 6);
    return button;
}

// The skin shop's button: a shirt over the label.
Node* BuildSkinButton(Node* parent) {
    Node* button = CasualButton(parent, "NormalSkinButton", "SKINS", kGrape, {0.0f, 1.0f},
                                {40, -150}, {270, 120}, 44);
    button->FindChild("Text")->GetComponent<engine::RectTransform>()->anchoredPosition = {40, 6};
    IconPart(button, "SleeveL", kWhite, {-112, 16}, {24, 28}, 8);
    IconPart(button, "SleeveR", kWhite, {-60, 16}, {24, 28}, 8);
    IconPart(button, "ShirtBody", kWhite, {-86, 4}, {40, 54}, 8);
    IconPart(button, "Collar", kGrape, {-86, 30}, {18, 10}, 5);
    return button;
}

// The first stage's hint: a finger that holds, and what holding does. One
// per screen shape, placed where the sky is free on that shape.
Node* BuildTutorial(Node* parent, const char* name, glm::vec2 anchor) {
    engine::Image* card = UiFactory::CreateImage(parent, name, Color(1, 1, 1, 0.92f), 44);
    card->GetRectTransform()->Place(anchor, {0, 0}, {820, 230});
    card->raycastTarget = false;
    Node* n = card->GetNode();
    // A finger held on the screen: a hand pointing down onto the press's
    // ripple, each part on a darker copy of itself for a soft outline.
    IconPart(n, "Ripple", Color(kWater.r, kWater.g, kWater.b, 0.3f), {-300, -72}, {150, 56}, 28);
    IconPart(n, "RippleCore", Color(kWater.r, kWater.g, kWater.b, 0.6f), {-300, -72}, {70, 26}, 13);
    const Color skin = engine::ColorFromHex(0xffcc9a);
    const Color line = engine::ColorFromHex(0xd9895b);
    struct Part {
        const char* name;
        glm::vec2 at, size;
        float radius;
    };
    const Part hand[] = {{"Finger", {-300, -14}, {40, 104}, 20},
                         {"Fist", {-270, 52}, {100, 84}, 34},
                         {"Thumb", {-228, 34}, {34, 58}, 17}};
    for (const Part& p : hand)
        IconPart(n, (std::string(p.name) + "Line").c_str(), line, p.at, p.size + 10.0f,
                 p.radius + 5);
    for (const Part& p : hand) IconPart(n, p.name, skin, p.at, p.size, p.radius);
    Label(n, "TutorialText", "Hold to aim,\nlet go to splash!", 54, {0.5f, 0.5f}, {80, 0},
          {560, 200}, kDeepWater, TextAnchor::MiddleCenter, true);
    n->SetActive(false);
    return n;
}

// The bonus stage's start button pops in ("New State"): small, past full
// size, then at rest, which is where the clip ends.
void AddPopIn(Node* button) {
    auto clip = std::make_shared<engine::AnimationClip>("PopIn");
    clip->AddScaleKey("", 0.0f, {0.6f, 0.6f, 1.0f})
        .AddScaleKey("", 0.18f, {1.08f, 1.08f, 1.0f})
        .AddScaleKey("", 0.3f, {1.0f, 1.0f, 1.0f});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState(0, "New State", clip);
    button->AddComponent<engine::Animator>(controller);
}

}  // namespace

Node* BuildGunIcon(Node* parent, const char* name, bool full) {
    const Color spent = Color(kMuted.r, kMuted.g, kMuted.b, 0.45f);
    return full ? GunIcon(parent, name, {kGrass, kWater, kSun, kCoral})
                : GunIcon(parent, name, {spent, spent, spent, spent});
}

Node* BuildStageHud(Node* layer, game::LayerStage* stage, game::GameBlackScreen* blackScreen) {
    Node* controller = layer->CreateChild("UIController");
    auto* ui = controller->AddComponent<game::UIController>();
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

    // Pause, top right; the skin shop and the points on the stage pill's row.
    Node* pause = BuildPauseButton(size);
    pause->SetActive(false);
    Node* skin = BuildSkinButton(size);
    engine::Image* points = UiFactory::CreateImage(size, "SkinPt", Color(1, 1, 1, 0.85f), 40);
    points->GetRectTransform()->Place({1.0f, 1.0f}, {-40, -160}, {250, 100});
    points->raycastTarget = false;
    IconPart(points->GetNode(), "Coin", kSun, {-85, 0}, {56, 56}, 28);
    engine::Text* pointText = Label(points->GetNode(), "SkinPtText_Normal", "0", 48, {0.5f, 0.5f},
                                    {30, 0}, {170, 90}, kInk, TextAnchor::MiddleCenter, true);

    // The bonus stage's countdown, where ordinary stages show their number.
    engine::Image* timer = UiFactory::CreateImage(size, "BonusRemainTimer", kInk, 40);
    timer->GetRectTransform()->Place({0.5f, 1.0f}, {0, -155}, {320, 110});
    timer->raycastTarget = false;
    engine::Text* timerText =
        Label(timer->GetNode(), "BonusRemainTimerText", "30\"00", 64, {0.5f, 0.5f}, {0, 0},
              {300, 90}, kWhite, TextAnchor::MiddleCenter, true);
    timer->GetNode()->SetActive(false);

    // The bonus stage's start: what the stage is, then the button.
    engine::Image* message = UiFactory::CreateImage(size, "BonusMessage", kCard, 48);
    message->GetRectTransform()->Place({0.5f, 0.5f}, {0, 260}, {880, 300});
    message->raycastTarget = false;
    Label(message->GetNode(), "BonusMessageTitle", "BONUS STAGE!", 80, {0.5f, 1.0f}, {0, -30},
          {840, 110}, kCoral, TextAnchor::MiddleCenter, true);
    Label(message->GetNode(), "BonusMessageBody",
          "Splash every flyer in 30 seconds.\nThe water never runs out!", 42, {0.5f, 0.0f}, {0, 40},
          {840, 130}, kMuted, TextAnchor::MiddleCenter, true);
    message->GetNode()->SetActive(false);
    Node* start = CasualButton(size, "ButtonContinueWaitInput", "START!", kCoral, {0.5f, 0.5f},
                               {0, -10}, {620, 170}, 80);
    AddPopIn(start);
    start->SetActive(false);
    engine::Image* tapToStart =
        UiFactory::CreateImage(size, "TapToStart", Color(0.15f, 0.2f, 0.24f, 0.7f), 36);
    tapToStart->GetRectTransform()->Place({0.5f, 0.5f}, {0, -170}, {700, 76});
    tapToStart->raycastTarget = false;
    Label(tapToStart->GetNode(), "TapToStartText", "Tap START when you're ready", 36, {0.5f, 0.5f},
          {0, 0}, {690, 70}, kWhite, TextAnchor::MiddleCenter, true);
    tapToStart->GetNode()->SetActive(false);

    // The first stage's hints, by screen shape.
    Node* tall = BuildTutorial(size, "Tutorial2_1", {0.5f, 0.66f});
    Node* phone = BuildTutorial(size, "Tutorial", {0.5f, 0.64f});
    Node* tablet = BuildTutorial(size, "TutorialIpad", {0.5f, 0.6f});

    BuildStagePanels(controller, ui);

    ui->layerStage = stage;
    ui->blackScreen = blackScreen;
    ui->stageNameUI = nameUI;
    ui->watergunList = waterList;
    ui->buttonContinueWaitInput = start;
    ui->normalSkinButton = skin;
    ui->pauseButton = pause;
    ui->skinPtText_Normal = pointText;
    ui->bonusRemainTimerText = timerText;
    ui->bonusRemainTimer = timer->GetNode();
    ui->bonusMessage = message->GetNode();
    ui->tapToStart = tapToStart->GetNode();
    ui->tutorial = phone;
    ui->tutorial2_1 = tall;
    ui->tutorial_ipad = tablet;
    return controller;
}

}  // namespace content
