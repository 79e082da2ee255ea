#pragma once
// RewardBasedVideoAd: the network's one shared rewarded video. Load it for an
// ad unit, show it once loaded; when the countdown of the ad ends the user
// earns the reward (OnAdRewarded), and OnAdClosed follows when it is closed.
// Closed early, only OnAdClosed comes. Events are raised on the ad network's
// thread (see MobileAds).
#include <string>

#include "engine/platform/ads/AdEvent.h"
#include "engine/platform/ads/AdRequest.h"
#include "engine/platform/ads/Reward.h"

namespace engine::ads {

class RewardBasedVideoAd {
  public:
    // The shared object (made again after MobileAds::Reset).
    static RewardBasedVideoAd& Instance();

    AdEvent<>& OnAdLoaded();
    AdEvent<const std::string&>& OnAdFailedToLoad();
    AdEvent<>& OnAdOpening();
    AdEvent<const Reward&>& OnAdRewarded();
    AdEvent<>& OnAdClosed();
    AdEvent<>& OnAdLeavingApplication();

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const;
    // Puts the ad on screen; does nothing unless it is loaded.
    void Show();

  private:
    RewardBasedVideoAd() = default;
};

}  // namespace engine::ads
