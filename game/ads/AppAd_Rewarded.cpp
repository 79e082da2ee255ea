/*
 * Drives the rewarded ad through the network's single shared RewardBasedVideoAd object. The first
 * Load fetches that object and subscribes to its events; later loads reuse both, and the
 * destructor unsubscribes. Load and Show set the state, the events update it, and each handler
 * reports to CallBackFunction last, so a receiver sees the new state.
 */
#include "game/ads/AppAd_Rewarded.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace game {

using engine::Log;

AppAd_Rewarded::AppAd_Rewarded(AdSettings _settings, AdRequestBuilder _CreateAdRequest,
                               CallBack _CallBackFunction)
    : CallBackFunction(std::move(_CallBackFunction)),
      settings(std::move(_settings)),
      CreateAdRequest(std::move(_CreateAdRequest)) {}

AppAd_Rewarded::~AppAd_Rewarded() {
    // Without a Load there was no Init, so nothing is subscribed.
    if (!rewardedAd) return;
    // The shared object outlives this unit: take our handlers off it.
    for (int id : subscriptions_[0]) rewardedAd->OnAdLoaded().Remove(id);
    for (int id : subscriptions_[1]) rewardedAd->OnAdFailedToLoad().Remove(id);
    for (int id : subscriptions_[2]) rewardedAd->OnAdOpening().Remove(id);
    for (int id : subscriptions_[3]) rewardedAd->OnAdRewarded().Remove(id);
    // Removal goes by id, so handlers that another unit has put on the shared object stay. The
    // index must match the event used in Init: 0 loaded, 1 failed, 2 opening, 3 rewarded, 4
    // closed.
    for (int id : subscriptions_[4]) rewardedAd->OnAdClosed().Remove(id);
}

void AppAd_Rewarded::Init() {
    rewardedAd = &engine::ads::RewardBasedVideoAd::Instance();
    subscriptions_[0].push_back(rewardedAd->OnAdLoaded().Add([this] { HandleRewardedAdLoaded(); }));
    subscriptions_[1].push_back(rewardedAd->OnAdFailedToLoad().Add(
        [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); }));
    subscriptions_[2].push_back(
        rewardedAd->OnAdOpening().Add([this] { HandleRewardedAdOpening(); }));
    subscriptions_[3].push_back(rewardedAd->OnAdRewarded().Add(
        [this](const engine::ads::Reward& r) { HandleRewardedAdRewarded(r); }));
    subscriptions_[4].push_back(rewardedAd->OnAdClosed().Add([this] { HandleRewardedAdClosed(); }));
}

bool AppAd_Rewarded::Load() {
    state_ = STATE::LOADING;
    // Runs once per unit; subscribing again would make each event arrive twice.
    if (!rewardedAd) Init();
    auto it = settings.find("RewardedAd");
    rewardedAd->LoadAd(CreateAdRequest ? CreateAdRequest() : engine::ads::AdRequest{},
                       it != settings.end() ? it->second : std::string());
    return true;
}

bool AppAd_Rewarded::Show() {
    // Cleared before the loaded check, so even a refused Show forgets an earlier reward.
    b_earned = false;
    if (!rewardedAd || !rewardedAd->IsLoaded()) return false;
    state_ = STATE::SHOW_START;
    rewardedAd->Show();
    return true;
}

std::string AppAd_Rewarded::last_error_message() const {
    std::lock_guard lock(errorMutex_);
    return last_error_message_;
}

std::string AppAd_Rewarded::AmountText(double amount) {
    char buf[64];
#ifdef __EMSCRIPTEN__
    // The browser's libc++ has no floating-point to_chars: the shortest
    // precision that reads back the same number, as to_chars gives.
    for (int digits = 1; digits <= 17; ++digits) {
        // For 0.25, one digit gives "0.2", which reads back differently; two give "0.25" and end
        // the loop. 17 significant digits are enough to restore any finite double.
        std::snprintf(buf, sizeof buf, "%.*g", digits, amount);
        if (std::strtod(buf, nullptr) == amount) break;
    }
    return buf;
#else
    // Without a precision, to_chars writes the shortest text that reads back exactly: 10.0 gives
    // "10" and 0.5 gives "0.5". It adds no terminator, so the string is built from the end
    // pointer.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(amount);
#endif
}

void AppAd_Rewarded::HandleRewardedAdLoaded() {
    Log::Info("HandleRewardedAdLoaded event received");
    state_ = STATE::LOAD_SUCCESS;
    if (CallBackFunction) CallBackFunction(CALLBACK_PARAM::Loaded, "");
}

void AppAd_Rewarded::HandleRewardedAdFailedToLoad(const std::string& message) {
    std::string line = "HandleRewardedAdFailedToLoad event received with message: " +
                       engine::PrintableForLog(message);
    Log::Error(line);
    {
        std::lock_guard lock(errorMutex_);
        // Holds the log line with its prefix, while the callback below gets the bare message.
        last_error_message_ = line;
    }
    state_ = STATE::LOAD_FAILED;
    if (CallBackFunction) CallBackFunction(CALLBACK_PARAM::FailedToLoad, message);
}

void AppAd_Rewarded::HandleRewardedAdOpening() {
    Log::Info("HandleRewardedAdOpening event received");
    if (CallBackFunction) CallBackFunction(CALLBACK_PARAM::Opening, "");
}

void AppAd_Rewarded::HandleRewardedAdRewarded(const engine::ads::Reward& reward) {
    // An amount of 2.5 and type "coins" give "2.5 coins". The ad manager doesn't pass this text
    // on; its receiver gets REWORD with an empty message.
    std::string text = AmountText(reward.amount) + " " + reward.type;
    Log::Info("HandleRewardedAdRewarded event received for " + engine::PrintableForLog(text));
    b_earned = true;
    if (CallBackFunction) CallBackFunction(CALLBACK_PARAM::EarnedReward, text);
}

void AppAd_Rewarded::HandleRewardedAdClosed() {
    Log::Info("HandleRewardedAdClosed event received");
    // The state stays SHOW_START through the opening and the reward; only the close ends the show.
    state_ = STATE::SHOW_END;
    if (CallBackFunction) CallBackFunction(CALLBACK_PARAM::Closed, "");
}

}  // namespace game
