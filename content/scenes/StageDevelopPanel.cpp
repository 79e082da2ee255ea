/*
 * Builds the developer's tool buttons and a tuning window whose rows come from one table, kFields.
 * Each row creates a value text and stores it in the ApplicationManager through the table's member
 * pointer. A press of - or + rewrites that text and then calls OnEditEnd, so the text itself holds
 * the edited value and no second copy is kept here. The manager is created before the buttons
 * because their callbacks capture it, and the stage layer must already carry its LayerStage.
 */
#include "content/scenes/StageDevelopPanel.h"

#include <cstdio>

#include "content/screens/Look.h"
#include "engine/core/FloatText.h"
#include "game/dev/ApplicationManager.h"
#include "game/stage/LayerStage.h"

namespace content {

using namespace look;
using engine::Handle;
using engine::Node;
using engine::TextAnchor;
using engine::UiFactory;
using game::ApplicationManager;

namespace {

// Describes one row of the tuning window. The member pointer lets a single loop fill a different
// ApplicationManager handle for each row.
struct Field {
    const char* name;  // the text's node name, as the manager's field
    const char* label;
    float step;  // what one press of - or + moves it by
    Handle<engine::Text> ApplicationManager::*member;
};

// Table order is row order from the top. The eighteen rows start 80 apart, from -50 down to -1410,
// in a window 1640 high that also has Close at its foot, so a longer table needs a taller window.
const Field kFields[] = {
    {"waterSizeText", "water size", 0.1f, &ApplicationManager::waterSizeText},
    {"waitTimeText", "drop wait s", 0.005f, &ApplicationManager::waitTimeText},
    {"xMaxVelocityText", "x scatter max", 0.5f, &ApplicationManager::xMaxVelocityText},
    {"xMinVelocityText", "x scatter min", 0.5f, &ApplicationManager::xMinVelocityText},
    {"yMaxVelocityText", "y scatter max", 0.5f, &ApplicationManager::yMaxVelocityText},
    {"yMinVelocityText", "y scatter min", 0.5f, &ApplicationManager::yMinVelocityText},
    {"bounceText", "bounce", 0.05f, &ApplicationManager::bounceText},
    {"radiusText", "drop radius", 0.05f, &ApplicationManager::radiusText},
    {"bulletDamageText", "drop damage", 0.5f, &ApplicationManager::bulletDamageText},
    {"shootPowerText", "power", 1.0f, &ApplicationManager::shootPowerText},
    {"objectHpText", "object hp", 1.0f, &ApplicationManager::objectHpText},
    {"onceShootWaterText", "drops a shot", 10.0f, &ApplicationManager::onceShootWaterText},
    {"maxWaterText", "water budget", 100.0f, &ApplicationManager::maxWaterText},
    {"inputTimerMaxSecText", "aim delay s", 0.05f, &ApplicationManager::inputTimerMaxSecText},
    {"resultTimerMaxSecText", "still time s", 0.1f, &ApplicationManager::resultTimerMaxSecText},
    {"stoppingMagnitudeText", "still speed", 0.5f, &ApplicationManager::stoppingMagnitudeText},
    {"bulletScaleMinText", "drop scale min", 0.1f, &ApplicationManager::bulletScaleMinText},
    {"bulletScaleMaxText", "drop scale max", 0.1f, &ApplicationManager::bulletScaleMaxText},
};

// The field's text moved by `delta`, as the developer would have typed it.
std::string Stepped(const std::string& text, float delta, bool whole) {
    float v = 0.0f;
    engine::ParseFloat(text, v);  // unreadable text steps from 0
    v += delta;
    char buf[32];
    // The int cast cuts toward zero, so half a unit is added away from zero first: 9.9 becomes
    // 10.4 and prints 10, and -2.6 becomes -3.1 and prints -3. Other values print with three
    // significant digits, which hides float noise such as 0.15000001.
    if (whole)
        std::snprintf(buf, sizeof buf, "%d", int(v < 0 ? v - 0.5f : v + 0.5f));
    else
        std::snprintf(buf, sizeof buf, "%.3g", double(v));
    return buf;
}

}  // namespace

Node* BuildStageDevelopPanel(Node* stageLayer) {
    Node* ui = stageLayer->CreateChild("UI");
    Node* canvas = UiFactory::CreateCanvas(ui, "Canvas", 30);
    Node* size = SafeColumn(canvas, "Size");
    // The manager sits on "UI", above the canvas, so hiding the canvas doesn't switch off the
    // component that hides it.
    auto* manager = ui->AddComponent<ApplicationManager>();
    manager->layerStage = stageLayer->GetComponent<game::LayerStage>();

    // The tool buttons, small, down the left edge under the gauge.
    const std::pair<const char*, void (ApplicationManager::*)()> tools[] = {
        {"ButtonDevSetting", &ApplicationManager::OnClickOpenSetting},
        {"ButtonDevDelWater", &ApplicationManager::OnClickDelWater},
        {"ButtonDevResetObject", &ApplicationManager::OnClickResetAttackObject},
        {"ButtonDevRagdoll", &ApplicationManager::OnClickStartRagdoll},
        {"ButtonDevMenu", &ApplicationManager::OnClickGoDevelop}};
    // Matched to `tools` by position through `i`; a tool added there needs its label at the same
    // place here, or the index runs past the end.
    const char* toolLabels[] = {"TUNE", "DRY", "RESET", "FLOP", "MENU"};
    float y = -300;
    int i = 0;
    for (auto [name, handler] : tools) {
        engine::Button* b =
            PlacedButton(size, name, toolLabels[i++], Color(0.15f, 0.2f, 0.25f, 0.7f), {0.0f, 1.0f},
                         {30, y}, {170, 80}, 32);
        // `handler` is a structured binding, which C++17 doesn't let a lambda capture by name, so
        // it is copied into `h`. The raw manager pointer belongs to the node these buttons hang
        // under.
        ApplicationManager::SetClickCallback(b, [manager, h = handler] { (manager->*h)(); });
        y -= 95;
    }

    // The tuning panel: one row per field, its value between - and +.
    Node* panel = Popup(size, "SettingPanel", "SettingWindow", {1000, 1640});
    // Looked up by the window name passed to Popup just above, so the two strings must stay the
    // same.
    Node* window = panel->FindChild("SettingWindow");
    manager->settingPanel = panel;
    float rowY = -50;
    for (const Field& f : kFields) {
        Node* row = UiFactory::CreateRect(window, std::string(f.name) + "Row")->GetNode();
        row->GetComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, {0, rowY}, {960, 76});
        Label(row, "Label", f.label, 36, {0.0f, 0.5f}, {20, 0}, {380, 70}, kMuted,
              TextAnchor::MiddleLeft);
        // Built empty; no starting value is written here. The node takes the field's name, while
        // the row and its buttons add a suffix to it.
        engine::Text* value = Label(row, f.name, "", 40, {0.5f, 0.5f}, {90, 0}, {240, 70}, kInk,
                                    TextAnchor::MiddleCenter, true);
        manager->*(f.member) = value;
        // These are counts, so Stepped rounds them to whole numbers; the other fields keep their
        // fractions.
        const bool whole = f.member == &ApplicationManager::objectHpText ||
                           f.member == &ApplicationManager::onceShootWaterText ||
                           f.member == &ApplicationManager::maxWaterText;
        for (int sign : {-1, 1}) {
            engine::Button* b = PlacedButton(row, std::string(f.name) + (sign < 0 ? "Down" : "Up"),
                                             sign < 0 ? "-" : "+", kWater, {1.0f, 0.5f},
                                             {sign < 0 ? -150.0f : -20.0f, 0}, {110, 70}, 44);
            // A press comes long after this loop has ended, so the callback holds copies: a handle
            // it can test in case the text is gone, and the signed step, for example -0.1 for
            // "water size" on the - button.
            Handle<engine::Text> text = value;
            const float delta = sign * f.step;
            ApplicationManager::SetClickCallback(b, [manager, text, delta, whole] {
                if (!text) return;
                text->text = Stepped(text->text, delta, whole);
                manager->OnEditEnd();
            });
        }
        rowY -= 80;
    }
    engine::Button* close = PlacedButton(window, "ButtonDevSettingClose", "Close", kCoral,
                                         {0.5f, 0.0f}, {0, 30}, {400, 90}, 44);
    ApplicationManager::SetClickCallback(close, [manager] { manager->OnClickCloseSetting(); });
    // Hidden once its rows are complete; TUNE is wired to the manager's OnClickOpenSetting and
    // Close to OnClickCloseSetting.
    panel->SetActive(false);
    return ui;
}

}  // namespace content
