/*
 * Each method works on one FullScreenAdState shared with the network core, which does the loading
 * and showing. LoadAd schedules a fill, the loaded event reports it, and Show uses up that load,
 * so another LoadAd must come before the next Show.
 */
#include "engine/platform/ads/InterstitialAd.h"

#include "engine/platform/ads/detail/AdNetworkCore.h"

namespace engine::ads {

using detail::Core;

InterstitialAd::InterstitialAd(std::string adUnitId)
    : state_(std::make_shared<detail::FullScreenAdState>()) {
    state_->kind = detail::ShowKind::Interstitial;
    state_->unitId = std::move(adUnitId);
}

InterstitialAd::~InterstitialAd() {
    Destroy();
}

AdEvent<>& InterstitialAd::OnAdLoaded() {
    return state_->loadedEvent;
}
AdEvent<const std::string&>& InterstitialAd::OnAdFailedToLoad() {
    return state_->failedEvent;
}
AdEvent<>& InterstitialAd::OnAdOpening() {
    return state_->openingEvent;
}
AdEvent<>& InterstitialAd::OnAdClosed() {
    return state_->closedEvent;
}
AdEvent<>& InterstitialAd::OnAdLeavingApplication() {
    return state_->leavingEvent;
}

void InterstitialAd::LoadAd(const AdRequest&) {
    Core::Get().EnsureRunning();
    Core::Get().Load(state_);
}

bool InterstitialAd::IsLoaded() const {
    std::lock_guard lock(Core::Get().mutex);
    return state_->loaded && !state_->destroyed;
}

void InterstitialAd::Show() {
    Core::Get().EnsureRunning();
    Core::Get().ShowFullScreen(state_);
}

// Pending load, opening and close callbacks share this state and return early once they find
// destroyed set. A second call changes nothing, so the destructor may follow an explicit one.
void InterstitialAd::Destroy() {
    std::lock_guard lock(Core::Get().mutex);
    state_->destroyed = true;
    state_->loaded = false;
}

const std::string& InterstitialAd::AdUnitId() const {
    return state_->unitId;
}

}  // namespace engine::ads
