#pragma once
// AppAd_Rewarded: the rewarded ad unit over the network's one shared rewarded
// video. Init (by the first Load) subscribes the handlers; the unit removes
// them when it is destroyed. The network calls the handlers on its own
// thread: they only set the state, log and call CallBackFunction.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/ads/RewardBasedVideoAd.h"
#include "game/ads/AppAdTypes.h"

namespace game {

class AppAd_Rewarded {
  public:
    enum class STATE {
        NONE = 0,
        LOADING = 1,
        LOAD_FAILED = 2,
        LOAD_SUCCESS = 3,
        SHOW_START = 4,
        SHOW_END = 5,
        INVALID = 6
    };
    enum class CALLBACK_PARAM {
        Loaded = 0,
        FailedToLoad = 1,
        Opening = 2,
        FailedToShow = 3,
        Closed = 4,
        EarnedReward = 5
    };
    using CallBack = std::function<void(CALLBACK_PARAM, const std::string&)>;

    AppAd_Rewarded(AdSettings _settings, AdRequestBuilder _CreateAdRequest,
                   CallBack _CallBackFunction);
    ~AppAd_Rewarded();
    AppAd_Rewarded(const AppAd_Rewarded&) = delete;
    AppAd_Rewarded& operator=(const AppAd_Rewarded&) = delete;

    void Init();
    bool Load();
    // Clears b_earned, then false when nothing is loaded.
    bool Show();
    bool IsEarned() const { return b_earned; }

    STATE state() const { return state_; }
    bool HasAd() const { return rewardedAd != nullptr; }
    bool IsLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }
    std::string last_error_message() const;

    // The reward amount as the network's shortest decimal text ("10", "2.5").
    static std::string AmountText(double amount);

  private:
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdRewarded(const engine::ads::Reward& reward);
    void HandleRewardedAdClosed();

    engine::ads::RewardBasedVideoAd* rewardedAd = nullptr;
    std::vector<int> subscriptions_[5];
    std::atomic<STATE> state_{STATE::NONE};
    std::atomic<bool> b_earned{false};
    CallBack CallBackFunction;
    AdSettings settings;
    AdRequestBuilder CreateAdRequest;
    mutable std::mutex errorMutex_;
    std::string last_error_message_;
};

}  // namespace game
