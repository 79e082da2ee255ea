/*
 * Builds the two screens that end the app, both from one shared card layout. Each builder calls
 * EndScreen for the root, canvas, card and button, and attaches the screen's own component last,
 * when the whole tree below the root stands. The node names passed in tell the two screens' roots
 * and buttons apart.
 */
#include "content/scenes/EndScenes.h"

#include "content/screens/Look.h"
#include "game/frame/ErrorFrontUI.h"
#include "game/frame/UpdateUI.h"

namespace content {

using namespace look;
using engine::Node;
using engine::UiFactory;

namespace {

// A card in the middle of a bright page: a heading, a line of text, one button.
Node* EndScreen(engine::Scene& scene, const std::string& rootName, const std::string& title,
                const std::string& body, const std::string& buttonName,
                const std::string& buttonLabel, Color buttonColor) {
    Node* root = scene.CreateRoot(rootName);
    Node* canvas = UiFactory::CreateCanvas(root, "Canvas", 0);
    UiFactory::CreateImage(canvas, "Background", kBackground)->raycastTarget = false;
    Node* size = Column(canvas, "Size");
    engine::Image* card = UiFactory::CreateImage(size, "Card", kCard, 48);
    // The card is 900 wide and the labels on it 820, which leaves a margin of (900 - 820) / 2 = 40
    // on each side.
    card->GetRectTransform()->Place({0.5f, 0.5f}, {0, 0}, {900, 700});
    card->raycastTarget = false;
    Label(card->GetNode(), "TitleText", title, 64, {0.5f, 1.0f}, {0, -110}, {820, 100}, kInk,
          engine::TextAnchor::MiddleCenter, true);
    Label(card->GetNode(), "BodyText", body, 42, {0.5f, 0.5f}, {0, 40}, {820, 220}, kMuted);
    PlacedButton(card->GetNode(), buttonName, buttonLabel, buttonColor, {0.5f, 0.0f}, {0, 80},
                 {560, 140});
    return root;
}

}  // namespace

void BuildUpdateScene(engine::Scene& scene) {
    Node* root = EndScreen(scene, "Update", "New version!",
                           "A newer version of hoseplay is out.\n新しいバージョンがあります。",
                           "ButtonJump", "Update", kWater);
    root->AddComponent<game::UpdateUI>();
}

// Finds the canvas by the name EndScreen gave it, so "Canvas" must change in both places together.
// The popup nodes go in before ErrorFrontUI, and the message starts empty.
void BuildErrorScene(engine::Scene& scene) {
    Node* root = EndScreen(scene, "Error", "Can't connect",
                           "The game could not download its settings.\n通信に失敗しました。",
                           "ButtonEndApp", "Close", kCoral);
    // The debug popup the screen keeps hidden.
    Node* popups = UiFactory::CreateRect(root->FindChild("Canvas"), "popups")->GetNode();
    Node* debug = UiFactory::CreateRect(popups, "debug")->GetNode();
    Label(debug, "DebugMessage", "", 32, {0.5f, 0.0f}, {0, 60}, {1000, 200}, kMuted);
    root->AddComponent<game::ErrorFrontUI>();
}

}  // namespace content
