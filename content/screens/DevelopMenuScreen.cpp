/*
 * Builds the developer menu's node tree under the app node and puts the LayerDevelopMenu component
 * on it. Both pickers come from one helper, which hangs its rows at fixed distances below a given
 * top and forms the stepper names from a short key. The pickers hang from the top of the column,
 * while the skin buttons and the way back to the title stand on its foot.
 */
#include "content/screens/DevelopMenuScreen.h"

#include "content/screens/Look.h"
#include "game/dev/LayerDevelopMenu.h"

namespace content {

using namespace look;
using engine::Node;
using engine::TextAnchor;
using engine::UiFactory;

namespace {

// A picker: its title, the selection's texts, four steppers and its start button.
void Picker(Node* parent, const char* title, float top, const char* what, const char* textName,
            const char* subTextName, const char* start, const char* startLabel) {
    Label(parent, std::string(what) + "Title", title, 48, {0.5f, 1.0f}, {0, top}, {900, 70}, kMuted,
          TextAnchor::MiddleCenter, true);
    Label(parent, textName, "-", 64, {0.5f, 1.0f}, {0, top - 90}, {900, 90}, kInk,
          TextAnchor::MiddleCenter, true);
    // The map picker passes null here and gets no second text; its other rows keep the same
    // offsets.
    if (subTextName)
        Label(parent, subTextName, "", 40, {0.5f, 1.0f}, {0, top - 160}, {900, 60}, kMuted);
    // With top -230 the title sits at -230, the value at -320, the steppers at -480 and the start
    // button at -630, which leaves room for the next picker at -820.
    const float row = top - 250;
    const std::pair<const char*, float> steps[] = {
        {"Down10", -330}, {"Down", -110}, {"Up", 110}, {"Up10", 330}};
    const char* labels[] = {"-10", "-1", "+1", "+10"};
    // Labels are matched to steps by index, so both arrays must keep the same order. For "Map" the
    // first pass makes "ButtonMapSelectDown10" with the label "-10".
    int i = 0;
    for (auto [suffix, x] : steps)
        PlacedButton(parent, std::string("Button") + what + "Select" + suffix, labels[i++], kWater,
                     {0.5f, 1.0f}, {x, row}, {200, 110}, 48);
    PlacedButton(parent, start, startLabel, kGrass, {0.5f, 1.0f}, {0, row - 150}, {660, 120}, 48);
}

}  // namespace

Node* BuildDevelopMenuLayer(Node* app) {
    Node* layer = app->CreateChild("LayerDevelopMenu");
    Node* canvas = UiFactory::CreateCanvas(layer, "Canvas", 40);
    UiFactory::CreateImage(canvas, "Background", kBackground)->raycastTarget = false;
    Node* size = SafeColumn(canvas, "Size", false);
    Label(size, "MenuTitle", "DEVELOPER MENU", 72, {0.5f, 1.0f}, {0, -90}, {1000, 110}, kDeepWater,
          TextAnchor::MiddleCenter, true);

    Picker(size, "map sheet (progress not saved)", -230, "Map", "TextMapSelect", nullptr,
           "ButtonStart", "Play sheet");
    Picker(size, "stage (saved when played)", -820, "Stage", "TextStageSelect",
           "TextStageSelectMapName", "ButtonStartStage", "Play stage");

    // The skin tools of the menu: no action yet.
    const std::pair<const char*, const char*> skins[] = {{"ButtonCharSelect", "Shop"},
                                                         {"ButtonCharGetAll", "All"},
                                                         {"ButtonCharClear", "Clear"},
                                                         {"ButtonCharGet", "Get"}};
    // Four buttons 250 apart run from -375 to 375, centred on the column.
    float x = -375;
    for (auto [name, label] : skins) {
        PlacedButton(size, name, label, kMuted, {0.5f, 0.0f}, {x, 300}, {230, 100}, 40);
        x += 250;
    }
    PlacedButton(size, "ButtonTitle", "Title", kCoral, {0.5f, 0.0f}, {0, 130}, {500, 120}, 52);

    layer->AddComponent<game::LayerDevelopMenu>();
    return layer;
}

}  // namespace content
