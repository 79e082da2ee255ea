#pragma once
// MobileAds: the stand-in for the mobile ad network's SDK, as a whole.
//
// It behaves like the real thing where the game can tell: it runs its own
// thread, and every event of every ad object (loaded, failed, opened, reward,
// closed) and the initialisation's completion are raised on that thread.
// Games hand results over to the main thread themselves (MainThread::Post).
//
// Timing. The network's clock advances once per frame: a frame tick, queued on
// the main thread (MainThread) while the network is in use, reads the pointer
// for the placeholder ads' close buttons and calls Pump with the frame's
// unscaled time. Pump wakes the network thread and waits until it has raised
// everything that became due, so a headless run stays a pure function of its
// inputs even though the events come from another thread. Tests without an
// App call Pump themselves.
//
// What it shows. A banner view is a strip across the top or bottom of the
// screen's safe area. Interstitial and rewarded ads load after a short delay and show as
// a full-screen placeholder with a countdown and a close button; the rewarded
// ad earns its reward when the countdown ends. While a full-screen ad shows,
// the placeholder captures the pointer (Input::SetCaptured), so the game gets
// no pointer input. In headless runs a full-screen ad closes by itself a
// moment after its countdown. The placeholders draw in the "ads" draw pass
// (order 1000, above the UI).
//
// Test switch. SetFillMode (the program hands its `--ads fill|fail|no-reward`
// flag over): `fail` makes every load fail with "No fill.", `no-reward` makes
// rewarded ads close without their reward.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/ads/RequestConfiguration.h"

namespace engine::ads {

enum class AdFillMode { Fill, Fail, NoReward };

// A banner on screen: pixels, origin top-left (the network's screen units).
struct BannerRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct InitializationStatus {
    // Adapter name -> ready. The stand-in reports its one adapter.
    std::map<std::string, bool> adapters;
};

// How long things take, in seconds of the network's clock.
struct AdTimings {
    double initSeconds = 0.25;
    double loadSeconds = 0.5;
    double interstitialCountdown = 3.0;  // the close button appears after it
    double rewardedCountdown = 5.0;      // the reward is earned when it ends
    double headlessCloseDelay = 1.0;     // headless: the ad closes this long after its countdown
};

class MobileAds {
  public:
    // The network's published test ad units: they always fill (unless the
    // test switch says otherwise) and show ads marked "Test Ad".
    static constexpr const char* kTestBannerUnit = "test/hoseplay-ads/banner";
    static constexpr const char* kTestInterstitialUnit = "test/hoseplay-ads/interstitial";
    static constexpr const char* kTestRewardedUnit = "test/hoseplay-ads/rewarded";

    // Starts the SDK. onComplete runs on the network's thread once it is ready
    // (a second call gets its own completion, at once).
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool IsInitialized();

    // Asks the app to pause while a full-screen ad covers it. Only the other
    // mobile platform pauses; here it is recorded and nothing more.
    static void SetAppPauseOnFullScreenAd(bool pause);
    static bool AppPauseOnFullScreenAd();
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static RequestConfiguration GetRequestConfiguration();

    // ---- the test switch -----------------------------------------------------------
    // "fill", "fail", "no-reward"; false for anything else.
    static bool ParseFillMode(const std::string& text, AdFillMode& mode);
    static void SetFillMode(AdFillMode mode);
    static AdFillMode FillMode();
    static void SetTimings(const AdTimings& timings);
    static AdTimings Timings();

    // ---- the clock -----------------------------------------------------------------------
    // Advances the network's clock and returns once the network thread has
    // raised every event due by then. Main thread only.
    static void Pump(double seconds);
    // What the frame tick does: the close buttons, then Pump. Main thread only.
    static void FrameTick(double seconds);

    // ---- what is on screen (reports, tests) --------------------------------------------
    static bool BannerVisible();
    // Where the banners on screen are, in the network's screen units.
    static std::vector<BannerRect> BannerRects();
    static bool FullScreenAdShowing();
    // The kind of the full-screen ad on screen: "interstitial", "rewarded",
    // "test-suite", or "" when none.
    static std::string FullScreenAdKind();
    // Closes the full-screen ad as its close button would (ignored while the
    // button is not offered yet). Main thread only.
    static bool PressClose();
    static int InterstitialsShown();
    static int RewardedShown();

    // Stops the network thread and forgets every ad, handler and setting
    // (tests). The next use starts afresh.
    static void Reset();
    // Joins the network thread between pumps and keeps everything else: the
    // next use starts a new thread where this one left off. Main thread only.
    static void StopThread();
};

}  // namespace engine::ads
