#pragma once
// GameBlackScreen: the black full-screen overlay that covers a stage while it
// is built, then fades out and tells its owner. The black image sits under
// `canvasGroup`, whose node is shown and hidden and whose alpha fades; keep
// this component on a node above that group (a hidden group stops its ticks).
//
//   SetActive(true)       black at once, and it stays black
//   SetActive(false)      black at once, then fades out over needSec seconds;
//                         at the end: hidden, then onFinishDisable()
//   SetActiveSoon(b)      no fade: black (true) or hidden (false) at once; stops
//                         a running fade without calling onFinishDisable
// Created hidden (SetActiveSoon(false) in Awake).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class GameBlackScreen : public engine::Component {
  public:
    explicit GameBlackScreen(engine::CanvasGroup* group = nullptr) : canvasGroup(group) {}

    engine::Handle<engine::CanvasGroup> canvasGroup;
    std::function<void()> onFinishDisable;
    float needSec = 0.3f;
    float sec = 0.0f;
    bool animating = false;

    void SetActive(bool active);
    void SetActiveSoon(bool active);
    bool IsAnimating() const { return animating; }

    void Awake() override;
    void Update() override;
};

}  // namespace game
