#pragma once
// AppAd_Interstitial: the interstitial ad unit. Loads a fresh ad object for
// the id under "InterstitialAd" on every Load, shows it on command, logs
// every event of the network and reports it to the ad manager as a
// CALLBACK_PARAM. The network calls the handlers on its own thread: they only
// set the state, log and call CallBackFunction.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/ads/InterstitialAd.h"
#include "game/ads/AppAdTypes.h"

namespace game {

class AppAd_Interstitial {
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
    enum class CALLBACK_PARAM { Loaded = 0, FailedToLoad = 1, Opened = 2, Closed = 3 };
    using CallBack = std::function<void(CALLBACK_PARAM, const std::string&)>;

    AppAd_Interstitial(AdSettings _settings, AdRequestBuilder _CreateAdRequest,
                       CallBack _CallBackFunction);

    bool Load();
    // False (and nothing changes) when there is no loaded ad.
    bool Show();

    STATE state() const { return state_; }
    bool HasAd() const { return interstitialAd != nullptr; }
    bool IsLoaded() const { return interstitialAd && interstitialAd->IsLoaded(); }
    std::string last_error_message() const;

  private:
    void HandleAdLoaded();
    void HandleFailedToReceiveAd(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeavingApplication();

    std::unique_ptr<engine::ads::InterstitialAd> interstitialAd;
    std::atomic<STATE> state_{STATE::NONE};
    CallBack CallBackFunction;
    AdSettings settings;
    AdRequestBuilder CreateAdRequest;
    mutable std::mutex errorMutex_;
    std::string last_error_message_;
};

}  // namespace game
