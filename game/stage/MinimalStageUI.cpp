/*
 * Links the stage loop to its widgets through callbacks set in Awake, then polls the loop's state.
 * The counter's mode is refreshed each frame; button, cover and gauge follow in the physics step.
 * A missing widget drops only its own part.
 */
#include "game/stage/MinimalStageUI.h"

#include "game/frame/GlobalObject.h"
#include "game/sound/SoundManager.h"
#include "game/stage/LayerStage.h"

namespace game {

void MinimalStageUI::Awake() {
    if (layerStage) layerStage->onBeforeStartGame = [this] { OnBeforeStartGame(); };
    if (blackScreen)
        blackScreen->onFinishDisable = [this] {
            if (layerStage) layerStage->OnFinishBlackScreen();
        };
    if (buttonContinueWaitInput)
        buttonContinueWaitInput->onClick.AddListener([this] { OnButtonContinueWaitInput(); });
}

void MinimalStageUI::OnBeforeStartGame() {
    if (!blackScreen) return;
    // Showing the stage layer put the overlay's node away; the cover needs it
    // live to fade.
    blackScreen->GetNode()->SetActive(true);
    blackScreen->SetActive(true);
}

void MinimalStageUI::OnButtonContinueWaitInput() {
    // The button already shows in WaitReady, so a tap that comes before WaitStartInput is ignored
    // here.
    if (!layerStage || layerStage->CurrentState() != LayerStage::eState::WaitStartInput) return;
    layerStage->ContinueWaitInput();
    // Hidden at once instead of at the next physics step.
    if (buttonContinueWaitInput) buttonContinueWaitInput->GetNode()->SetActive(false);
    if (auto* sound = SystemCore<SoundManager>()) sound->PlaySE("se_key");
}

void MinimalStageUI::Update() {
    if (pienCount && layerStage) pienCount->CountKilledMode = layerStage->IsBossStage();
}

void MinimalStageUI::FixedUpdate() {
    if (!layerStage) return;
    using S = LayerStage::eState;
    const S state = layerStage->CurrentState();
    const bool bonus = layerStage->IsBossStage();
    if (buttonContinueWaitInput)
        buttonContinueWaitInput->GetNode()->SetActive(
            bonus && (state == S::WaitStartInput || state == S::WaitReady));
    // Waits until the cover's animation has ended; the fade started here ends in onFinishDisable,
    // which calls OnFinishBlackScreen.
    if (bonus && state == S::WaitReady && blackScreen && !blackScreen->IsAnimating())
        blackScreen->SetActive(false);
    if (watergunList) {
        watergunList->GetNode()->SetActive(!bonus);
        // Either result flag stops the gauge's own updates.
        watergunList->EnableAutoUpdate = !layerStage->IsWin && !layerStage->IsLose;
    }
}

}  // namespace game
