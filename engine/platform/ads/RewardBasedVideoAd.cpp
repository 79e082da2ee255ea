/*
 * Forwards the rewarded-video calls to one state object kept in the network core, so the instance
 * itself holds no data. Handlers attach through references into that state, LoadAd records the
 * unit there and hands the state to the core, and Show passes the same state on to go on screen.
 * The first access creates it.
 */
#include "engine/platform/ads/RewardBasedVideoAd.h"

#include "engine/platform/ads/detail/AdNetworkCore.h"

namespace engine::ads {

using detail::Core;

namespace {

// The shared state lives in the core, so that Reset forgets its handlers.
detail::FullScreenAdState& State() {
    Core& core = Core::Get();
    std::lock_guard lock(core.mutex);
    if (!core.rewarded) {
        core.rewarded = std::make_shared<detail::FullScreenAdState>();
        core.rewarded->kind = detail::ShowKind::Rewarded;
    }
    return *core.rewarded;
}

// State() runs before the lock is taken because it locks the same non-recursive mutex; calling it
// with the lock held would deadlock. The returned pointer keeps the state alive for the caller
// even if the core drops its own.
std::shared_ptr<detail::FullScreenAdState> SharedState() {
    State();
    std::lock_guard lock(Core::Get().mutex);
    return Core::Get().rewarded;
}

}  // namespace

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd instance;
    return instance;
}

AdEvent<>& RewardBasedVideoAd::OnAdLoaded() {
    return State().loadedEvent;
}
AdEvent<const std::string&>& RewardBasedVideoAd::OnAdFailedToLoad() {
    return State().failedEvent;
}
AdEvent<>& RewardBasedVideoAd::OnAdOpening() {
    return State().openingEvent;
}
AdEvent<const Reward&>& RewardBasedVideoAd::OnAdRewarded() {
    return State().rewardEvent;
}
AdEvent<>& RewardBasedVideoAd::OnAdClosed() {
    return State().closedEvent;
}
AdEvent<>& RewardBasedVideoAd::OnAdLeavingApplication() {
    return State().leavingEvent;
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
    auto state = SharedState();
    Core::Get().EnsureRunning();
    {
        std::lock_guard lock(Core::Get().mutex);
        state->unitId = adUnitId;
    }
    Core::Get().Load(state);
}

bool RewardBasedVideoAd::IsLoaded() const {
    auto state = SharedState();
    std::lock_guard lock(Core::Get().mutex);
    return state->loaded;
}

void RewardBasedVideoAd::Show() {
    auto state = SharedState();
    Core::Get().EnsureRunning();
    Core::Get().ShowFullScreen(state);
}

}  // namespace engine::ads
