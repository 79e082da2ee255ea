/*
 * Shows or hides the quit dialog's canvas and quits the app on Yes or on the back key. SetEnable
 * arms isShowedFrame, and the next Update spends it before any input is read.
 */
#include "game/ui/LayerGameEnd.h"

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"

namespace game {

void LayerGameEnd::Awake() {
    if (engine::Button* yes = yesButton.Get(GetNode())) {
        yes->onClick.RemoveAllListeners();
        yes->onClick.AddListener([this] { OnClickYes(); });
    }
    if (engine::Button* no = noButton.Get(GetNode())) {
        no->onClick.RemoveAllListeners();
        no->onClick.AddListener([this] { OnClickNo(); });
    }
}

void LayerGameEnd::Update() {
    if (isShowedFrame) {
        isShowedFrame = false;
        return;
    }
    if (engine::Input::GetBackDown() && IsShowing()) engine::Application::Quit();
}

void LayerGameEnd::SetEnable(bool enable) {
    if (engine::Node* canvas = ui.Get(GetNode())) canvas->SetActive(enable);
    // Closing sets the flag too, so the Update after either change ignores the back key.
    isShowedFrame = true;
}

bool LayerGameEnd::IsShowing() {
    engine::Node* canvas = ui.Get(GetNode());
    return canvas && canvas->ActiveInHierarchy();
}

void LayerGameEnd::OnClickYes() {
    engine::Application::Quit();
}
void LayerGameEnd::OnClickNo() {
    SetEnable(false);
}

}  // namespace game
