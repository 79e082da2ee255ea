#pragma once
// The stand-in ad network's insides, shared by its ad objects and its overlay.
// Not for the game: use MobileAds, InterstitialAd, RewardBasedVideoAd,
// BannerView and MediationTestSuite.
//
// One mutex guards all of the state below. Events are raised on the network
// thread without the lock held (handlers may call back into the network), and
// only inside Pump, while the main thread waits.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ads/AdEvent.h"
#include "engine/platform/ads/AdSize.h"
#include "engine/platform/ads/MobileAds.h"
#include "engine/platform/ads/Reward.h"

namespace engine::ads::detail {

enum class ShowKind { None, Interstitial, Rewarded, TestSuite };

// An interstitial or the shared rewarded ad.
struct FullScreenAdState {
    ShowKind kind = ShowKind::Interstitial;
    std::string unitId;
    bool loaded = false;
    bool destroyed = false;
    int loadGeneration = 0;  // a newer load or a destroy voids the pending one
    AdEvent<> loadedEvent;
    AdEvent<const std::string&> failedEvent;
    AdEvent<> openingEvent;
    AdEvent<const Reward&> rewardEvent;
    AdEvent<> closedEvent;
    AdEvent<> leavingEvent;
};

struct BannerState {
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool byXY = false;
    int x = 0, y = 0;
    bool loaded = false;
    bool hidden = false;
    bool destroyed = false;
    int loadGeneration = 0;
    AdEvent<> loadedEvent;
    AdEvent<const std::string&> failedEvent;
    AdEvent<> openingEvent;
    AdEvent<> closedEvent;
    AdEvent<> leavingEvent;
};

// The full-screen ad on screen.
struct Show {
    ShowKind kind = ShowKind::None;
    std::string unitId;
    std::string detail;  // the test suite's lines
    double elapsed = 0;
    double countdown = 0;
    bool earned = false;
    bool closeRequested = false;
    std::function<void()> raiseReward;  // rewarded only
    std::function<void()> raiseClosed;
};

// What the overlay draws, copied under the lock.
struct OverlayView {
    Show show;  // callbacks left empty
    bool noReward = false;
    struct Strip {
        int x, y, w, h;
        std::string unitId;
    };
    std::vector<Strip> banners;
};

class Core {
  public:
    static Core& Get();
    ~Core();

    std::mutex mutex;
    // ---- guarded by mutex ----
    double clock = 0;
    AdFillMode fillMode = AdFillMode::Fill;
    AdTimings timings;
    bool initialized = false;
    bool initStarted = false;
    bool pauseOnAd = false;
    RequestConfiguration configuration;
    Show show;
    int interstitialsShown = 0;
    int rewardedShown = 0;
    std::vector<std::weak_ptr<BannerState>> banners;
    std::shared_ptr<FullScreenAdState> rewarded;  // the shared rewarded ad

    // Queues `fire` to run on the network thread `delay` seconds of network
    // time from now (0: during the next Pump). Takes the lock.
    void Schedule(double delay, std::function<void()> fire);
    void ScheduleLocked(double delay, std::function<void()> fire);
    // Starts the thread, the frame tick and the draw pass if they are not
    // running. Main thread.
    void EnsureRunning();
    void Pump(double seconds);
    void StopThread();
    void Reset();

    // Load and show shared by the interstitial and the rewarded ad.
    void Load(const std::shared_ptr<FullScreenAdState>& ad);
    bool ShowFullScreen(const std::shared_ptr<FullScreenAdState>& ad);
    // Whether a load of this unit fills; the failure text when it does not.
    bool Fills(const std::string& unitId, std::string& message) const;  // lock held

    OverlayView View();
    bool CloseOffered(const Show& s) const;

  private:
    struct Event {
        double due;
        uint64_t seq;
        std::function<void()> fire;
    };
    void Run();
    // One pump's work: the clock moves on, due events fire, the show advances. Lock held
    // (released around handlers).
    void RunPump(std::unique_lock<std::mutex>& lock);
    void ArmTicker();
    // Takes the events due now, in order. Lock held.
    std::vector<Event> TakeDue();

    std::condition_variable wake_, done_;
    std::thread thread_;
    bool stop_ = false;
#ifdef __EMSCRIPTEN__
    bool pumping_ = false;  // the page runs pumps on the main thread (no network thread)
#endif
    uint64_t pumpSeq_ = 0, doneSeq_ = 0;
    double pendingSeconds_ = 0;
    std::vector<Event> events_;
    uint64_t nextSeq_ = 0;
    // The frame tick (main thread only).
    int tickerGeneration_ = 0;
    int lastTickFrame_ = -100;
    bool tickerArmed_ = false;
    bool drawRegistered_ = false;
    friend void TickerRun(int generation);
};

void TickerRun(int generation);
// The overlay (AdOverlay.cpp).
void RegisterOverlayDrawPass();
// Reads the pointer for the close button before the pump; returns whether
// the overlay captured the pointer this frame.
void OverlayInput(Core& core);

}  // namespace engine::ads::detail
