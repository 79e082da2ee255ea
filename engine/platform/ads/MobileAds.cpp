// The stand-in ad network: its thread, its clock, initialisation and the
// full-screen show shared by the interstitial and the rewarded ad.
//
// Index
//   - Core: thread, schedule, pump, frame tick
//   - Core: load and show of full-screen ads
//   - MobileAds: the public face
#include "engine/platform/ads/MobileAds.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/ads/detail/AdNetworkCore.h"

namespace engine::ads::detail {

// ---- Core: thread, schedule, pump, frame tick ----------------------------------------

Core& Core::Get() {
    static Core core;
    return core;
}

Core::~Core() {
    {
        std::lock_guard lock(mutex);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Core::ScheduleLocked(double delay, std::function<void()> fire) {
    events_.push_back({clock + std::max(0.0, delay), nextSeq_++, std::move(fire)});
}

void Core::Schedule(double delay, std::function<void()> fire) {
    std::lock_guard lock(mutex);
    ScheduleLocked(delay, std::move(fire));
}

void Core::EnsureRunning() {
    {
        std::lock_guard lock(mutex);
        // A handler that loads or shows again runs on the network thread,
        // which is running by definition; the tick and the pass are the main
        // thread's to arm.
#ifdef __EMSCRIPTEN__
        if (pumping_) return;
#else
        if (thread_.joinable() && std::this_thread::get_id() == thread_.get_id()) return;
        if (!thread_.joinable()) {
            stop_ = false;
            thread_ = std::thread([this] { Run(); });
        }
#endif
    }
    if (!drawRegistered_) {
        RegisterOverlayDrawPass();
        drawRegistered_ = true;
    }
    ArmTicker();
}

// The frame tick re-queues itself on the main thread every frame. A queue that
// was cleared (an app that ended) loses it; the next use of the network notices
// that no tick ran for two frames and queues a new one, and the generation
// number retires any older tick still queued.
void Core::ArmTicker() {
    int frame = Time::FrameCount();
    if (tickerArmed_ && (frame == lastTickFrame_ || frame == lastTickFrame_ + 1)) return;
    tickerArmed_ = true;
    lastTickFrame_ = frame;
    int generation = ++tickerGeneration_;
    MainThread::Post([generation] { TickerRun(generation); });
}

void TickerRun(int generation) {
    Core& core = Core::Get();
    if (generation != core.tickerGeneration_) return;
    core.lastTickFrame_ = Time::FrameCount();
    MainThread::Post([generation] { TickerRun(generation); });
    MobileAds::FrameTick(Time::UnscaledDeltaTime());
}

std::vector<Core::Event> Core::TakeDue() {
    std::vector<Event> due;
    auto it = std::stable_partition(events_.begin(), events_.end(),
                                    [&](const Event& e) { return e.due > clock; });
    due.assign(std::make_move_iterator(it), std::make_move_iterator(events_.end()));
    events_.erase(it, events_.end());
    std::sort(due.begin(), due.end(), [](const Event& a, const Event& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    return due;
}

void Core::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || pumpSeq_ != doneSeq_; });
        if (stop_) break;
        RunPump(lock);
        done_.notify_all();
    }
}

void Core::RunPump(std::unique_lock<std::mutex>& lock) {
    const uint64_t target = pumpSeq_;
    const double seconds = pendingSeconds_;
    pendingSeconds_ = 0;
    clock += seconds;

    auto runDue = [&] {
        // Events queued while raising (a load from a handler) with no delay
        // are due too, so loop until nothing is.
        for (auto due = TakeDue(); !due.empty(); due = TakeDue()) {
            lock.unlock();
            for (auto& e : due) e.fire();
            lock.lock();
        }
    };
    runDue();

    // The full-screen ad on screen: its reward comes when the countdown
    // ends, its close when asked for (or, headless, a moment later).
    std::vector<std::function<void()>> raises;
    if (show.kind != ShowKind::None) {
        show.elapsed += seconds;
        bool countdownDone = show.elapsed >= show.countdown;
        if (show.kind == ShowKind::Rewarded && countdownDone && !show.earned &&
            fillMode != AdFillMode::NoReward) {
            show.earned = true;
            if (show.raiseReward) raises.push_back(show.raiseReward);
        }
        bool autoClose = Application::IsHeadless() &&
                         show.elapsed >= show.countdown + timings.headlessCloseDelay;
        if (show.closeRequested || autoClose) {
            if (show.raiseClosed) raises.push_back(show.raiseClosed);
            show = Show{};
        }
    }
    if (!raises.empty()) {
        lock.unlock();
        for (auto& r : raises) r();
        lock.lock();
    }
    runDue();

    doneSeq_ = target;
}

void Core::Pump(double seconds) {
#ifdef __EMSCRIPTEN__
    // No threads in the page: the network's work runs here, on the main
    // thread, while the caller waits as it would for the thread.
    if (pumping_) {
        Log::Error("ads: Pump called from the network's own events; ignored");
        return;
    }
    EnsureRunning();
    std::unique_lock lock(mutex);
    pendingSeconds_ += std::max(0.0, seconds);
    ++pumpSeq_;
    pumping_ = true;
    RunPump(lock);
    pumping_ = false;
#else
    if (thread_.joinable() && std::this_thread::get_id() == thread_.get_id()) {
        Log::Error("ads: Pump called from the network's own thread; ignored");
        return;
    }
    EnsureRunning();
    std::unique_lock lock(mutex);
    pendingSeconds_ += std::max(0.0, seconds);
    const uint64_t target = ++pumpSeq_;
    wake_.notify_all();
    done_.wait(lock, [&] { return doneSeq_ >= target || stop_; });
#endif
}

void Core::StopThread() {
    {
        std::lock_guard lock(mutex);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex);
    stop_ = false;
}

void Core::Reset() {
    StopThread();
    std::lock_guard lock(mutex);
    pumpSeq_ = doneSeq_ = 0;
    pendingSeconds_ = 0;
    events_.clear();
    clock = 0;
    fillMode = AdFillMode::Fill;
    timings = AdTimings{};
    initialized = initStarted = pauseOnAd = false;
    configuration = RequestConfiguration{};
    show = Show{};
    interstitialsShown = rewardedShown = 0;
    banners.clear();
    rewarded.reset();
    ++tickerGeneration_;
    tickerArmed_ = false;
    Input::SetCaptured(false);
}

// ---- Core: load and show of full-screen ads -------------------------------------------

bool Core::Fills(const std::string& unitId, std::string& message) const {
    if (unitId.empty()) {
        message = "Invalid ad unit id: the id is empty.";
        return false;
    }
    if (fillMode == AdFillMode::Fail) {
        message = "No fill.";
        return false;
    }
    return true;
}

void Core::Load(const std::shared_ptr<FullScreenAdState>& ad) {
    std::lock_guard lock(mutex);
    ad->loaded = false;
    int generation = ++ad->loadGeneration;
    ScheduleLocked(timings.loadSeconds, [this, ad, generation] {
        std::string message;
        bool fills;
        {
            std::lock_guard inner(mutex);
            if (ad->destroyed || ad->loadGeneration != generation) return;
            fills = Fills(ad->unitId, message);
            ad->loaded = fills;
        }
        if (fills)
            ad->loadedEvent.Raise();
        else
            ad->failedEvent.Raise(message);
    });
}

bool Core::ShowFullScreen(const std::shared_ptr<FullScreenAdState>& ad) {
    std::lock_guard lock(mutex);
    if (ad->destroyed || !ad->loaded) return false;
    if (show.kind != ShowKind::None) {
        Log::Warning("ads: a full-screen ad is already on screen; this show is ignored");
        return false;
    }
    ad->loaded = false;  // each show needs a fresh load
    show = Show{};
    show.kind = ad->kind;
    show.unitId = ad->unitId;
    if (ad->kind == ShowKind::Rewarded) {
        show.countdown = timings.rewardedCountdown;
        rewardedShown++;
        show.raiseReward = [ad] { ad->rewardEvent.Raise(Reward{}); };
    } else {
        show.countdown = timings.interstitialCountdown;
        interstitialsShown++;
    }
    show.raiseClosed = [this, ad] {
        {
            std::lock_guard inner(mutex);
            if (ad->destroyed) return;
        }
        ad->closedEvent.Raise();
    };
    ScheduleLocked(0, [this, ad] {
        {
            std::lock_guard inner(mutex);
            if (ad->destroyed) return;
        }
        ad->openingEvent.Raise();
    });
    return true;
}

bool Core::CloseOffered(const Show& s) const {
    // The interstitial offers its close button once the countdown is over; the
    // rewarded ad and the test suite at once (closing early forfeits the reward).
    return s.kind == ShowKind::Interstitial ? s.elapsed >= s.countdown : s.kind != ShowKind::None;
}

OverlayView Core::View() {
    std::lock_guard lock(mutex);
    OverlayView v;
    v.show = show;
    v.show.raiseReward = nullptr;
    v.show.raiseClosed = nullptr;
    v.noReward = fillMode == AdFillMode::NoReward;
    const int sw = Screen::Width(), sh = Screen::Height();
    std::erase_if(banners, [](const std::weak_ptr<BannerState>& w) { return w.expired(); });
    for (auto& w : banners) {
        auto b = w.lock();
        if (!b || b->destroyed || b->hidden || !b->loaded) continue;
        OverlayView::Strip s{0, 0, b->size.width, b->size.height, b->unitId};
        if (b->byXY) {
            s.x = b->x;
            s.y = b->y;
        } else {
            // Anchored banners sit inside the safe area, as the real SDK puts
            // them: below the notch, above the home indicator.
            const SafeInsets in = Screen::GetSafeInsets();
            s.x = (sw - s.w) / 2;
            s.y = b->position == AdPosition::Top ? in.top : sh - in.bottom - s.h;
        }
        v.banners.push_back(s);
    }
    return v;
}

}  // namespace engine::ads::detail

// ---- MobileAds: the public face ------------------------------------------------------

namespace engine::ads {

using detail::Core;

namespace {

// The settings and counters the network's thread reads too, each read or
// written under the network's lock.
template <class T>
T Locked(T Core::*field) {
    Core& core = Core::Get();
    std::lock_guard lock(core.mutex);
    return core.*field;
}

template <class T>
void StoreLocked(T Core::*field, T value) {
    Core& core = Core::Get();
    std::lock_guard lock(core.mutex);
    core.*field = std::move(value);
}

}  // namespace

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    Core& core = Core::Get();
    core.EnsureRunning();
    std::lock_guard lock(core.mutex);
    double delay = core.initStarted ? 0.0 : core.timings.initSeconds;
    core.initStarted = true;
    core.ScheduleLocked(delay, [&core, onComplete = std::move(onComplete)] {
        {
            std::lock_guard inner(core.mutex);
            core.initialized = true;
        }
        InitializationStatus status;
        status.adapters["hoseplay-ads"] = true;
        if (onComplete) onComplete(status);
    });
}

bool MobileAds::IsInitialized() {
    return Locked(&Core::initialized);
}

void MobileAds::SetAppPauseOnFullScreenAd(bool pause) {
    StoreLocked(&Core::pauseOnAd, pause);
}

bool MobileAds::AppPauseOnFullScreenAd() {
    return Locked(&Core::pauseOnAd);
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    StoreLocked(&Core::configuration, configuration);
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
    return Locked(&Core::configuration);
}

bool MobileAds::ParseFillMode(const std::string& text, AdFillMode& mode) {
    if (text == "fill")
        mode = AdFillMode::Fill;
    else if (text == "fail")
        mode = AdFillMode::Fail;
    else if (text == "no-reward")
        mode = AdFillMode::NoReward;
    else
        return false;
    return true;
}

void MobileAds::SetFillMode(AdFillMode mode) {
    StoreLocked(&Core::fillMode, mode);
}

AdFillMode MobileAds::FillMode() {
    return Locked(&Core::fillMode);
}

void MobileAds::SetTimings(const AdTimings& timings) {
    StoreLocked(&Core::timings, timings);
}

AdTimings MobileAds::Timings() {
    return Locked(&Core::timings);
}

void MobileAds::Pump(double seconds) {
    Core::Get().Pump(seconds);
}

void MobileAds::FrameTick(double seconds) {
    Core& core = Core::Get();
    // The capture is set from what was on screen before the pump, so the
    // frame whose release closed the ad stays captured (that release must not
    // reach the game); the next tick lets go.
    detail::OverlayInput(core);
    core.Pump(seconds);
}

bool MobileAds::BannerVisible() {
    return !Core::Get().View().banners.empty();
}

std::vector<BannerRect> MobileAds::BannerRects() {
    std::vector<BannerRect> rects;
    for (const auto& s : Core::Get().View().banners) rects.push_back({s.x, s.y, s.w, s.h});
    return rects;
}

bool MobileAds::FullScreenAdShowing() {
    Core& core = Core::Get();
    std::lock_guard lock(core.mutex);
    return core.show.kind != detail::ShowKind::None;
}

std::string MobileAds::FullScreenAdKind() {
    Core& core = Core::Get();
    std::lock_guard lock(core.mutex);
    switch (core.show.kind) {
        case detail::ShowKind::Interstitial:
            return "interstitial";
        case detail::ShowKind::Rewarded:
            return "rewarded";
        case detail::ShowKind::TestSuite:
            return "test-suite";
        case detail::ShowKind::None:
            break;
    }
    return "";
}

bool MobileAds::PressClose() {
    Core& core = Core::Get();
    std::lock_guard lock(core.mutex);
    if (!core.CloseOffered(core.show)) return false;
    core.show.closeRequested = true;
    return true;
}

int MobileAds::InterstitialsShown() {
    return Locked(&Core::interstitialsShown);
}

int MobileAds::RewardedShown() {
    return Locked(&Core::rewardedShown);
}

void MobileAds::StopThread() {
    Core::Get().StopThread();
}

void MobileAds::Reset() {
    Core::Get().Reset();
}

}  // namespace engine::ads
