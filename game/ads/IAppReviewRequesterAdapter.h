#pragma once
// IAppReviewRequesterAdapter: how the review requester asks the player first.
// The confirmation layer ("LayerReview") implements it: show the question,
// run onConfirm if the player agrees, drop it otherwise.
#include <functional>

namespace game {

class IAppReviewRequesterAdapter {
  public:
    virtual ~IAppReviewRequesterAdapter() = default;
    virtual void ShowReviewConfirm(std::function<void()> onConfirm) = 0;
};

}  // namespace game
