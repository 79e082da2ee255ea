#pragma once
// InterstitialAd: one full-screen ad of an ad unit. Load it, wait for the
// loaded event, show it once; each show needs a new load. Events are raised on
// the ad network's thread (see MobileAds).
#include <memory>
#include <string>

#include "engine/platform/ads/AdEvent.h"
#include "engine/platform/ads/AdRequest.h"

namespace engine::ads {

namespace detail {
struct FullScreenAdState;
}

class InterstitialAd {
  public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();  // destroys the ad
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEvent<>& OnAdLoaded();
    AdEvent<const std::string&>& OnAdFailedToLoad();  // the network's message
    AdEvent<>& OnAdOpening();
    AdEvent<>& OnAdClosed();
    AdEvent<>& OnAdLeavingApplication();

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    // Puts the ad on screen; does nothing unless it is loaded.
    void Show();
    // No event is raised after this, not even one already due.
    void Destroy();
    const std::string& AdUnitId() const;

  private:
    std::shared_ptr<detail::FullScreenAdState> state_;
};

}  // namespace engine::ads
