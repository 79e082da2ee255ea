/*
 * Settles the ad ids, creates the three units and routes their events to whoever asked for a
 * full-screen ad. Init leads to InitAfterAtt, which fills settings, builds the units and starts
 * the network. A direct show stores its receiver in finish_callback, which the unit callbacks
 * invoke. An asynchronous show puts a TaskAsync in cur_task, which Update advances each frame; at
 * its SHOW step the task's Finish becomes that same finish_callback. callbackMutex_ guards both
 * fields and is released before a receiver runs.
 */
#include "game/ads/AppAdManager.h"

#include "engine/app/Report.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/ads/MobileAds.h"
#include "game/ads/ATT.h"

namespace game {

using engine::Log;
using engine::ads::MobileAds;

// ---- TaskAsync -----------------------------------------------------------------------------

void AppAdManager::TaskAsync::Finish(SHOW_RESULT show_result, const std::string& msg) {
    // The result goes out before END is set, so Update can't drop the task before the requester is
    // told. After a reward this runs twice: REWORD first, then SUCCESS at the close.
    if (finish_callback) finish_callback(show_result, msg);
    state = STATE::END;
}

void AppAdManager::TaskAsync::Update(const std::shared_ptr<TaskAsync>& self) {
    switch (state.load()) {
        case STATE::NONE:
            // Set before the call, because the load may fail while RequestAndLoad is still
            // running: FailTaskInLoad accepts only a task in LOAD, and setting LOAD afterwards
            // would overwrite its END.
            state = STATE::LOAD;
            if (RequestAndLoad) RequestAndLoad(false);
            break;
        case STATE::LOAD:
            // Polled each tick. An ad loaded beforehand is shown on the second tick: the first
            // goes from NONE to LOAD, the next from LOAD to SHOW.
            if (IsLoaded && IsLoaded()) {
                state = STATE::SHOW;
                // The manager's receiver keeps the task alive after it ended, so
                // the close that follows a reward still reaches the requester.
                if (Show) Show([self](SHOW_RESULT r, const std::string& m) { self->Finish(r, m); });
            }
            break;
        case STATE::SHOW:
        case STATE::END:
            break;
    }
}

// ---- lifecycle -------------------------------------------------------------------------------

AppAdManager::~AppAdManager() {
    *alive_ = false;
}

void AppAdManager::Awake() {
    engine::Report::Add("ads", [] {
        return nlohmann::json{{"banner_visible", MobileAds::BannerVisible()},
                              {"interstitial_shown", MobileAds::InterstitialsShown()},
                              {"rewarded_shown", MobileAds::RewardedShown()}};
    });
}

void AppAdManager::OnEnable() {
    // The first enable starts without units; InitAfterAtt makes them. A manager
    // initialised while still disabled keeps the ones it made.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (settings.empty()) {
        appAd_Rewarded.reset();
        appAd_Interstitial.reset();
        appAd_Banner.reset();
    }
}

void AppAdManager::Update() {
    std::shared_ptr<TaskAsync> task;
    {
        std::lock_guard lock(callbackMutex_);
        // The shared copy keeps the task alive through its tick even if its receiver starts
        // another. The lock must be free by then, because StartAsync takes it.
        task = cur_task;
    }
    if (!task) return;
    task->Update(task);
    if (task->state == TaskAsync::STATE::END) {
        std::lock_guard lock(callbackMutex_);
        // cur_task may already hold a newer task, which must not be cleared with the old one.
        if (cur_task == task) cur_task.reset();
    }
}

// ---- initialisation --------------------------------------------------------------------------

void AppAdManager::SetAdConfig(const AppAdConfig& config) {
    config_ = config;
    hasConfig_ = true;
}

void AppAdManager::Init(const std::string& mode) {
    // Once consent is answered, initialisation runs inside this call; otherwise it waits for the
    // alert. Either answer leads to InitAfterAtt, as the status passed back is ignored.
    if (ATT::GetAttStatus() != ATT::ATTStatus::notDetermined) {
        InitAfterAtt(mode);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    ATT::ShowRequestATTAlert([this, alive, mode](ATT::ATTStatus) {
        // The manager owns alive_, so lock() gives null after its destruction and the captured
        // this isn't used.
        if (auto a = alive.lock(); a && *a) InitAfterAtt(mode);
    });
}

void AppAdManager::AddSetting(const std::string& key, const std::string& value) {
    // Replaces an existing value. Units hold their own copy of the map, so a later change doesn't
    // reach those already made.
    settings[key] = value;
}

void AppAdManager::InitSetting(const std::string& mode) {
    if (!hasConfig_) SetAdConfig(AppAdConfig::Load());
    // Only the exact text "release" selects the release ids; "Release", for example, gives the
    // test units.
    if (mode != "release") {
        Log::Info("==========================USE TEST AD SETTING!!");
        AddSetting("APP_ID", config_.app_id_test);
        AddSetting("RewardedAd", MobileAds::kTestRewardedUnit);
        AddSetting("InterstitialAd", MobileAds::kTestInterstitialUnit);
        AddSetting("BannerAd", MobileAds::kTestBannerUnit);
    } else {
        Log::Info("==========================USE RELEASE AD SETTING!!");
        AddSetting("APP_ID", config_.app_id_release);
        AddSetting("RewardedAd", config_.rewarded);
        AddSetting("InterstitialAd", config_.interstitial);
        AddSetting("BannerAd", config_.banner);
    }
}

engine::ads::AdRequest AppAdManager::CreateAdRequest() const {
    return engine::ads::AdRequestBuilder().TagForChildDirectedTreatment(false).Build();
}

void AppAdManager::InitAfterAtt(const std::string& mode) {
    // Must come first: the units copy settings when constructed and look up their ids in that
    // copy.
    InitSetting(mode);
    auto request = [this] { return CreateAdRequest(); };
    appAd_Rewarded = std::make_unique<AppAd_Rewarded>(
        settings, request,
        [this](AppAd_Rewarded::CALLBACK_PARAM p, const std::string& m) { CallbackRewarded(p, m); });
    appAd_Interstitial = std::make_unique<AppAd_Interstitial>(
        settings, request, [this](AppAd_Interstitial::CALLBACK_PARAM p, const std::string& m) {
            CallbackInterstitial(p, m);
        });
    appAd_Banner = std::make_unique<AppAd_Banner>(
        settings, request,
        [this](AppAd_Banner::CALLBACK_PARAM p, const std::string& m) { CallbackBanner(p, m); });

    MobileAds::SetAppPauseOnFullScreenAd(true);
    engine::ads::RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = engine::ads::ChildDirectedTreatment::Unspecified;
    configuration.testDeviceIds = {"SIMULATOR"};
    MobileAds::SetRequestConfiguration(configuration);

    // HandleInitCompleteAction: the completion comes on the network's thread
    // and is handed to the main thread, which sets the flag next frame.
    std::weak_ptr<bool> alive = alive_;
    MobileAds::Initialize([this, alive](const engine::ads::InitializationStatus&) {
        engine::MainThread::Post([this, alive] {
            if (auto a = alive.lock(); a && *a) is_init_complete = true;
        });
    });
    SetFinishCallback(Dmy);
}

// ---- banner ------------------------------------------------------------------------------------

void AppAdManager::ShowBannerAd() {
    // Before InitAfterAtt there is no unit, so this and the other banner calls do nothing, and
    // neither the request nor a position is remembered.
    if (appAd_Banner) appAd_Banner->Show();
}

void AppAdManager::HideBannerAd() {
    if (appAd_Banner) appAd_Banner->Hide();
}

void AppAdManager::SetBannerAdPosTop() {
    if (appAd_Banner) appAd_Banner->SetPosition(engine::ads::AdPosition::Top);
}

void AppAdManager::SetBannerAdPosBottom() {
    if (appAd_Banner) appAd_Banner->SetPosition(engine::ads::AdPosition::Bottom);
}

// ---- full-screen ads, direct -------------------------------------------------------------

void AppAdManager::RequestAndLoadRewardedAd(bool b_fource) {
    if (!appAd_Rewarded) return;
    auto s = appAd_Rewarded->state();
    // A load is skipped only when an ad is ready or on its way. With b_fource false, LOADING with
    // an ad object skips it, while LOAD_FAILED, or SHOW_END with nothing loaded, starts a new one.
    // b_fource true always loads.
    bool notNeeded = !b_fource && s != AppAd_Rewarded::STATE::LOAD_FAILED &&
                     appAd_Rewarded->HasAd() &&
                     (appAd_Rewarded->IsLoaded() || s == AppAd_Rewarded::STATE::LOADING);
    if (!notNeeded) appAd_Rewarded->Load();
}

void AppAdManager::RequestAndLoadInterstitialAd(bool b_fource) {
    if (!appAd_Interstitial) return;
    auto s = appAd_Interstitial->state();
    bool notNeeded = !b_fource && s != AppAd_Interstitial::STATE::LOAD_FAILED &&
                     appAd_Interstitial->HasAd() &&
                     (appAd_Interstitial->IsLoaded() || s == AppAd_Interstitial::STATE::LOADING);
    if (!notNeeded) appAd_Interstitial->Load();
}

bool AppAdManager::IsLoadedRewardedAd() const {
    return appAd_Rewarded && appAd_Rewarded->IsLoaded();
}

bool AppAdManager::IsLoadedInterstitialAd() const {
    return appAd_Interstitial && appAd_Interstitial->IsLoaded();
}

AppAd_Rewarded::STATE AppAdManager::GetStateRewardedAd() const {
    return appAd_Rewarded ? appAd_Rewarded->state() : AppAd_Rewarded::STATE::INVALID;
}

AppAd_Interstitial::STATE AppAdManager::GetStateInterstitialAd() const {
    // INVALID stands for a missing unit; a unit that hasn't loaded yet reports NONE.
    return appAd_Interstitial ? appAd_Interstitial->state() : AppAd_Interstitial::STATE::INVALID;
}

void AppAdManager::ShowRewardedAd(FinishCallback _finish_callback) {
    // finish_callback must never be empty: the unit callbacks call it unchecked, and an empty
    // std::function throws. It is stored before Show so that events raised during the call find
    // it.
    SetFinishCallback(_finish_callback ? std::move(_finish_callback) : FinishCallback(Dmy));
    if (appAd_Rewarded) appAd_Rewarded->Show();
}

void AppAdManager::ShowInterstitialAd(FinishCallback _finish_callback) {
    // Both ad types share the one receiver slot, so this replaces a receiver left by a rewarded
    // show too.
    SetFinishCallback(_finish_callback ? std::move(_finish_callback) : FinishCallback(Dmy));
    if (appAd_Interstitial) appAd_Interstitial->Show();
}

// ---- full-screen ads, asynchronous -------------------------------------------------------

void AppAdManager::StartAsync(bool rewarded, FinishCallback callback) {
    // The task is filled in completely before it is published under the lock, since FailTaskInLoad
    // may read it from the network's thread.
    auto task = std::make_shared<TaskAsync>();
    task->isRewarded = rewarded;
    task->finish_callback = std::move(callback);
    if (rewarded) {
        task->RequestAndLoad = [this](bool f) { RequestAndLoadRewardedAd(f); };
        task->IsLoaded = [this] { return IsLoadedRewardedAd(); };
        task->Show = [this](FinishCallback cb) { ShowRewardedAd(std::move(cb)); };
    } else {
        task->RequestAndLoad = [this](bool f) { RequestAndLoadInterstitialAd(f); };
        task->IsLoaded = [this] { return IsLoadedInterstitialAd(); };
        task->Show = [this](FinishCallback cb) { ShowInterstitialAd(std::move(cb)); };
    }
    std::lock_guard lock(callbackMutex_);
    cur_task = std::move(task);
}

void AppAdManager::StartAsyncRewardedAd(FinishCallback _finish_callback) {
    StartAsync(true, std::move(_finish_callback));
}

void AppAdManager::StartAsyncInterstitialAd(FinishCallback _finish_callback) {
    StartAsync(false, std::move(_finish_callback));
}

// ---- unit callbacks ----------------------------------------------------------------------

AppAdManager::FinishCallback AppAdManager::TakeFinishCallback() {
    std::lock_guard lock(callbackMutex_);
    // Despite the name this returns a copy and leaves the receiver in place; callers that are done
    // with it set Dmy themselves.
    return finish_callback;
}

void AppAdManager::SetFinishCallback(FinishCallback callback) {
    std::lock_guard lock(callbackMutex_);
    finish_callback = std::move(callback);
}

void AppAdManager::FailTaskInLoad(bool rewarded, const std::string& msg) {
    std::shared_ptr<TaskAsync> task;
    {
        std::lock_guard lock(callbackMutex_);
        task = cur_task;
    }
    // A task's receiver isn't in finish_callback until SHOW, so a load failure must be delivered
    // here. The type has to match: a failed rewarded load leaves a waiting interstitial task
    // alone.
    if (task && task->isRewarded == rewarded && task->state == TaskAsync::STATE::LOAD)
        task->Finish(SHOW_RESULT::FAIL, msg);
}

void AppAdManager::CallbackBanner(AppAd_Banner::CALLBACK_PARAM, const std::string&) {}

void AppAdManager::CallbackInterstitial(AppAd_Interstitial::CALLBACK_PARAM param,
                                        const std::string& msg) {
    using P = AppAd_Interstitial::CALLBACK_PARAM;
    // Loaded and Opened need no action: a waiting task polls for its load, and the close is what
    // reports the show.
    if (param == P::Closed) {
        TakeFinishCallback()(SHOW_RESULT::SUCCESS, "");
        SetFinishCallback(Dmy);
    } else if (param == P::FailedToLoad) {
        std::string text = "CallbackInterstitial=>" + msg;
        // A load failure leaves the stored receiver in place. A message "no fill" reaches it, and
        // a waiting task, as "CallbackInterstitial=>no fill".
        TakeFinishCallback()(SHOW_RESULT::FAIL, text);
        FailTaskInLoad(false, text);
        if (FailCallback) FailCallback(AD_TYPE::Interstitial);
    }
}

void AppAdManager::CallbackRewarded(AppAd_Rewarded::CALLBACK_PARAM param, const std::string& msg) {
    using P = AppAd_Rewarded::CALLBACK_PARAM;
    if (param == P::Closed) {
        // Comes with or without a reward, so SUCCESS only says that the ad was closed; REWORD is
        // what reports a reward.
        TakeFinishCallback()(SHOW_RESULT::SUCCESS, "");
        SetFinishCallback(Dmy);
    } else if (param == P::EarnedReward) {
        // The receiver stays: the close that follows goes to the same one.
        TakeFinishCallback()(SHOW_RESULT::REWORD, "");
    } else if (param == P::FailedToLoad) {
        std::string text = "CallbackRewarded=>" + msg;
        TakeFinishCallback()(SHOW_RESULT::FAIL, text);
        FailTaskInLoad(true, text);
        if (FailCallback) FailCallback(AD_TYPE::Reword);
    }
}

}  // namespace game
