/*
 * Builds the black screen, the input blocker and the quit confirmation, each a node with its own
 * canvas and its own game component. The black screen hangs under the app node and starts with its
 * canvas awake. The other two are scene roots marked with GlobalObject, and their canvases start
 * asleep.
 */
#include "content/screens/Overlays.h"

#include "content/screens/Look.h"
#include "engine/ui/CanvasGroup.h"
#include "game/frame/GameBlackScreen.h"
#include "game/frame/GlobalObject.h"
#include "game/frame/InputBlocker.h"
#include "game/ui/LayerGameEnd.h"

namespace content {

using namespace look;
using engine::Node;
using engine::UiFactory;

Node* BuildBlackScreen(Node* app) {
    Node* black = app->CreateChild("BlackScreen");
    Node* canvas = UiFactory::CreateCanvas(black, "Canvas", 800);
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    UiFactory::CreateImage(canvas, "Black", Color(0, 0, 0));
    // The group sits on the canvas, so the component handed it can act on the black image below as
    // a whole.
    black->AddComponent<game::GameBlackScreen>(group);
    return black;
}

Node* BuildInputBlocker(engine::Scene& scene) {
    Node* root = scene.CreateRoot("InputBlocker");
    root->AddComponent<game::GlobalObject>();
    Node* canvas = UiFactory::CreateCanvas(root, "Canvas", 900);
    // Invisible, but it takes every press.
    UiFactory::CreateImage(canvas, "Blocker", Color(0, 0, 0, 0));
    // Just the canvas sleeps; the root stays awake, and with it the component added next.
    canvas->SetActive(false);
    root->AddComponent<game::InputBlocker>();
    return root;
}

Node* BuildGameEndConfirm(engine::Scene& scene) {
    Node* root = scene.CreateRoot("LayerGameEnd");
    root->AddComponent<game::GlobalObject>();
    Node* canvas = UiFactory::CreateCanvas(root, "Canvas", 700);
    Node* size = Column(canvas, "Size");
    Node* confirm = Popup(size, "GameEndConfirm", "BackGround", {880, 560});
    // The name must match the window name given to Popup above, since the result is used
    // unchecked.
    Node* window = confirm->FindChild("BackGround");
    Label(window, "GameEndTitle", "Quit the game?", 64, {0.5f, 1.0f}, {0, -100}, {800, 100}, kInk,
          engine::TextAnchor::MiddleCenter, true);
    Label(window, "GameEndBody", "ゲームを終了しますか？", 42, {0.5f, 0.5f}, {0, 20}, {800, 80},
          kMuted);
    // Centres 400 apart and widths of 340 leave a gap of 60 between the two buttons.
    PlacedButton(window, "ButtonYesEnd", "Quit", kCoral, {0.5f, 0.0f}, {-200, 70}, {340, 130});
    PlacedButton(window, "ButtonNoEnd", "Play on", kGrass, {0.5f, 0.0f}, {200, 70}, {340, 130});
    canvas->SetActive(false);
    root->AddComponent<game::LayerGameEnd>();
    return root;
}

}  // namespace content
