/*
 * Banner views are handles on a shared BannerState that the network core lists and draws from. The
 * constructor registers the state, a scheduled load marks it loaded, and the core's View()
 * includes it while it is loaded, not hidden and not destroyed. Flags and placement change under
 * the core's mutex, which is not recursive, so a caller must not already hold it.
 */
#include "engine/platform/ads/BannerView.h"

#include "engine/platform/ads/detail/AdNetworkCore.h"

namespace engine::ads {

using detail::Core;

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : state_(std::make_shared<detail::BannerState>()) {
    state_->unitId = std::move(adUnitId);
    state_->size = size;
    state_->position = position;
    std::lock_guard lock(Core::Get().mutex);
    Core::Get().banners.push_back(state_);
}

// Top is only a placeholder: SetPosition sets byXY, and the x/y pair then decides the placement.
BannerView::BannerView(std::string adUnitId, AdSize size, int x, int y)
    : BannerView(std::move(adUnitId), size, AdPosition::Top) {
    SetPosition(x, y);
}

BannerView::~BannerView() {
    Destroy();
}

AdEvent<>& BannerView::OnAdLoaded() {
    return state_->loadedEvent;
}
AdEvent<const std::string&>& BannerView::OnAdFailedToLoad() {
    return state_->failedEvent;
}
AdEvent<>& BannerView::OnAdOpening() {
    return state_->openingEvent;
}
AdEvent<>& BannerView::OnAdClosed() {
    return state_->closedEvent;
}
AdEvent<>& BannerView::OnAdLeavingApplication() {
    return state_->leavingEvent;
}

void BannerView::LoadAd(const AdRequest&) {
    Core& core = Core::Get();
    core.EnsureRunning();
    std::lock_guard lock(core.mutex);
    // A newer load retires the older one: if the first callback holds 1 and a second call has
    // moved the state to 2, the first returns without an event.
    int generation = ++state_->loadGeneration;
    // The callback keeps the state alive, so it can run after the view is gone; it then finds
    // destroyed set.
    auto state = state_;
    core.ScheduleLocked(core.timings.loadSeconds, [&core, state, generation] {
        std::string message;
        bool fills;
        {
            std::lock_guard inner(core.mutex);
            if (state->destroyed || state->loadGeneration != generation) return;
            fills = core.Fills(state->unitId, message);
            // A failed refresh keeps the banner that was there.
            state->loaded = state->loaded || fills;
        }
        // Raised with the mutex released, so a handler can call Hide or LoadAd, which lock it.
        if (fills)
            state->loadedEvent.Raise();
        else
            state->failedEvent.Raise(message);
    });
}

void BannerView::Show() {
    std::lock_guard lock(Core::Get().mutex);
    state_->hidden = false;
}

void BannerView::Hide() {
    std::lock_guard lock(Core::Get().mutex);
    state_->hidden = true;
}

void BannerView::SetPosition(AdPosition position) {
    std::lock_guard lock(Core::Get().mutex);
    state_->byXY = false;
    state_->position = position;
}

void BannerView::SetPosition(int x, int y) {
    std::lock_guard lock(Core::Get().mutex);
    state_->byXY = true;
    state_->x = x;
    state_->y = y;
}

void BannerView::Destroy() {
    std::lock_guard lock(Core::Get().mutex);
    state_->destroyed = true;
}

bool BannerView::Visible() const {
    std::lock_guard lock(Core::Get().mutex);
    return state_->loaded && !state_->hidden && !state_->destroyed;
}

AdSize BannerView::Size() const {
    return state_->size;
}

}  // namespace engine::ads
