/*
 * Asks a yes/no question and runs the stored action on yes. Awake connects the buttons,
 * ShowReviewConfirm stores the action and shows the node, and either press hides it and clears the
 * action.
 */
#include "game/ads/LayerReview.h"

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/frame/GlobalObject.h"
#include "game/sound/SoundManager.h"

namespace game {

void LayerReview::Awake() {
    auto wire = [this](const char* name, void (LayerReview::*press)()) {
        // A missing node or button is skipped, so the layer still works through its other
        // controls.
        engine::Node* node = GetNode()->FindInDescendants(name);
        if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr)
            button->onClick.AddListener([this, press] { (this->*press)(); });
    };
    wire(kYesButton, &LayerReview::OnPressContinue);
    wire(kNoButton, &LayerReview::OnPressCancel);
}

void LayerReview::Update() {
    if (engine::Input::GetBackDown()) OnPressCancel();
}

void LayerReview::ShowReviewConfirm(std::function<void()> _onConfirm) {
    // A new question replaces an action that is still waiting.
    onConfirm = std::move(_onConfirm);
    GetNode()->SetActive(true);
}

void LayerReview::OnPressContinue() {
    PlayKey();
    GetNode()->SetActive(false);
    std::function<void()> action = std::move(onConfirm);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly before the
    // action runs.
    onConfirm = nullptr;
    if (action) action();
}

void LayerReview::OnPressCancel() {
    PlayKey();
    GetNode()->SetActive(false);
    onConfirm = nullptr;
}

void LayerReview::PlayKey() {
    if (auto* sound = GlobalObject::Find<SoundManager>("SystemCore")) sound->PlaySE("se_key");
}

}  // namespace game
