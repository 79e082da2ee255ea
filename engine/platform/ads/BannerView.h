#pragma once
// BannerView: a banner ad, a strip across the top or the bottom of the screen
// (or at an x/y placement in the network's screen units). It shows once
// loaded unless hidden. Events are raised on the ad network's thread (see
// MobileAds).
#include <memory>
#include <string>

#include "engine/platform/ads/AdEvent.h"
#include "engine/platform/ads/AdRequest.h"
#include "engine/platform/ads/AdSize.h"

namespace engine::ads {

namespace detail {
struct BannerState;
}

class BannerView {
  public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(std::string adUnitId, AdSize size, int x, int y);
    ~BannerView();  // destroys the view
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvent<>& OnAdLoaded();
    AdEvent<const std::string&>& OnAdFailedToLoad();
    AdEvent<>& OnAdOpening();
    AdEvent<>& OnAdClosed();
    AdEvent<>& OnAdLeavingApplication();

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    void SetPosition(int x, int y);
    // Off the screen for good; no event is raised after this.
    void Destroy();

    // On screen now: loaded, not hidden, not destroyed.
    bool Visible() const;
    AdSize Size() const;

  private:
    std::shared_ptr<detail::BannerState> state_;
};

}  // namespace engine::ads
