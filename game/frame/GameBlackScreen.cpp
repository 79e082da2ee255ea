/*
 * Shows and fades the overlay with one timer: SetActive holds or arms it, Update turns the elapsed
 * time into alpha, and SetActiveSoon ends it.
 */
#include "game/frame/GameBlackScreen.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace game {

void GameBlackScreen::Awake() {
    SetActiveSoon(false);
}

void GameBlackScreen::SetActive(bool active) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->GetNode()->SetActive(true);
        group->alpha = 1.0f;
    }
    sec = 0.0f;
    animating = !active;
}

void GameBlackScreen::SetActiveSoon(bool active) {
    animating = false;
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->GetNode()->SetActive(active);
        group->alpha = active ? 1.0f : 0.0f;
    }
}

void GameBlackScreen::Update() {
    if (!animating) return;
    sec += engine::Time::DeltaTime();
    // Halfway, sec 0.15 of needSec 0.3 gives t 0.5; a needSec of zero or less finishes at once
    // without dividing.
    float t = needSec > 0.0f ? std::clamp(sec / needSec, 0.0f, 1.0f) : 1.0f;
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1.0f - t;
    if (t >= 1.0f) {
        // Hide before the callback, so a fade it starts isn't cancelled here.
        SetActiveSoon(false);
        if (onFinishDisable) onFinishDisable();
    }
}

}  // namespace game
