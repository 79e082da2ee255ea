#pragma once
// LayerReview: the review question, a layer of the main scene's root. It is
// the review requester's adapter: ShowReviewConfirm shows the layer (activates
// its node) and keeps the action to run on yes. Its buttons, found by name
// below the layer, are "ButtonReviewYes" (OnPressContinue) and
// "ButtonReviewNo" (OnPressCancel); the back key answers no. Either answer
// plays "se_key" and hides the layer.
#include <functional>

#include "engine/core/Component.h"
#include "game/ads/IAppReviewRequesterAdapter.h"

namespace game {

class LayerReview : public engine::Component, public IAppReviewRequesterAdapter {
  public:
    static constexpr const char* kYesButton = "ButtonReviewYes";
    static constexpr const char* kNoButton = "ButtonReviewNo";

    std::function<void()> onConfirm;

    void ShowReviewConfirm(std::function<void()> _onConfirm) override;
    // Takes and clears onConfirm before running it, so a second press opens nothing.
    void OnPressContinue();
    void OnPressCancel();

    void Awake() override;
    void Update() override;

  private:
    void PlayKey();
};

}  // namespace game
