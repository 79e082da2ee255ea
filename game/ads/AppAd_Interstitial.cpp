/*
 * Loads and shows one interstitial at a time, with a new ad object for each Load. Load and Show
 * set the state for what was asked, and the network's events then set the outcome and go on to
 * CallBackFunction. A closed ad needs another Load before the next show.
 */
#include "game/ads/AppAd_Interstitial.h"

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace game {

using engine::Log;

AppAd_Interstitial::AppAd_Interstitial(AdSettings _settings, AdRequestBuilder _CreateAdRequest,
                                       CallBack _CallBackFunction)
    : CallBackFunction(std::move(_CallBackFunction)),
      settings(std::move(_settings)),
      CreateAdRequest(std::move(_CreateAdRequest)) {}

bool AppAd_Interstitial::Load() {
    // Set before LoadAd, so that an outcome arriving during the call isn't overwritten by LOADING.
    state_ = STATE::LOADING;
    if (interstitialAd) interstitialAd->Destroy();
    auto it = settings.find("InterstitialAd");
    interstitialAd = std::make_unique<engine::ads::InterstitialAd>(
        it != settings.end() ? it->second : std::string());
    interstitialAd->OnAdLoaded().Add([this] { HandleAdLoaded(); });
    interstitialAd->OnAdFailedToLoad().Add(
        [this](const std::string& m) { HandleFailedToReceiveAd(m); });
    interstitialAd->OnAdOpening().Add([this] { HandleAdOpened(); });
    interstitialAd->OnAdClosed().Add([this] { HandleAdClosed(); });
    interstitialAd->OnAdLeavingApplication().Add([this] { HandleAdLeavingApplication(); });
    interstitialAd->LoadAd(CreateAdRequest ? CreateAdRequest() : engine::ads::AdRequest{});
    // True only says that a load was started; its outcome comes through the handlers.
    return true;
}

bool AppAd_Interstitial::Show() {
    if (!interstitialAd || !interstitialAd->IsLoaded()) return false;
    // Set before the ad is shown, so a quick close keeps its SHOW_END.
    state_ = STATE::SHOW_START;
    interstitialAd->Show();
    return true;
}

std::string AppAd_Interstitial::last_error_message() const {
    // Returns a copy under the lock, as the network's thread may be writing the text.
    std::lock_guard lock(errorMutex_);
    return last_error_message_;
}

void AppAd_Interstitial::HandleAdLoaded() {
    Log::Info("HandleAdLoaded event received");
    state_ = STATE::LOAD_SUCCESS;
    if (CallBackFunction) CallBackFunction(CALLBACK_PARAM::Loaded, "");
}

void AppAd_Interstitial::HandleFailedToReceiveAd(const std::string& message) {
    std::string line =
        "HandleFailedToReceiveAd event received with message: " + engine::PrintableForLog(message);
    Log::Error(line);
    {
        std::lock_guard lock(errorMutex_);
        // Stored before LOAD_FAILED is set, so whoever sees that state finds the matching text. A
        // later successful load doesn't clear it.
        last_error_message_ = line;
    }
    state_ = STATE::LOAD_FAILED;
    if (CallBackFunction) CallBackFunction(CALLBACK_PARAM::FailedToLoad, message);
}

void AppAd_Interstitial::HandleAdOpened() {
    Log::Info("HandleAdOpened event received");
    if (CallBackFunction) CallBackFunction(CALLBACK_PARAM::Opened, "");
}

void AppAd_Interstitial::HandleAdClosed() {
    Log::Info("HandleAdClosed event received");
    state_ = STATE::SHOW_END;
    if (CallBackFunction) CallBackFunction(CALLBACK_PARAM::Closed, "");
}

void AppAd_Interstitial::HandleAdLeavingApplication() {
    Log::Info("HandleAdLeavingApplication event received");
}

}  // namespace game
