#pragma once
// AppAdManager: the ad manager on "SystemCore". Owns the banner, interstitial
// and rewarded units, picks test or release ids from the settings' mode,
// starts the ad network once the tracking consent is settled, and shows
// full-screen ads either directly (ShowInterstitialAd / ShowRewardedAd with a
// result receiver) or as an asynchronous task that loads on demand and shows
// when loaded (StartAsync*, for the request sequencer of the screens).
//
// Threads. The network raises its events, and through the units the
// Callback* operations below, on its own thread; the receivers they call
// (finish_callback, a task's Finish) must only record what they get. Only the
// initialisation's completion is moved to the main thread here. cur_task is
// created, advanced and cleared on the main thread; a task's state is atomic
// because Finish writes it from the network's thread.
//
// Boot: Init(mode) once the settings are ready, wait for IsInitCompleted(),
// then SetBannerAdPosBottom(). Screens: ShowBannerAd() / HideBannerAd(), and
// full-screen ads through their request sequencer.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/ads/AdRequest.h"
#include "game/ads/AppAdConfig.h"
#include "game/ads/AppAd_Banner.h"
#include "game/ads/AppAd_Interstitial.h"
#include "game/ads/AppAd_Rewarded.h"
#include "game/data/AdType.h"

namespace game {

class AppAdManager : public engine::Component {
  public:
    using AD_TYPE = game::AD_TYPE;
    enum class SHOW_RESULT { SUCCESS = 0, FAIL = 1, SKIP = 2, DEBUG = 3, REWORD = 4 };
    using FinishCallback = std::function<void(SHOW_RESULT, const std::string&)>;

    // One asynchronous show: load on demand, show once loaded, report once.
    struct TaskAsync {
        enum class STATE { NONE = 0, LOAD = 1, SHOW = 2, END = 3 };
        std::atomic<STATE> state{STATE::NONE};
        FinishCallback finish_callback;
        std::function<void(bool)> RequestAndLoad;
        std::function<bool()> IsLoaded;
        std::function<void(FinishCallback)> Show;
        bool isRewarded = false;

        // The task's receiver: passes the result on, then ends the task.
        void Finish(SHOW_RESULT show_result, const std::string& msg);
        // One frame tick (main thread).
        void Update(const std::shared_ptr<TaskAsync>& self);
    };

    // The do-nothing receiver.
    static void Dmy(SHOW_RESULT, const std::string&) {}

    // ---- initialisation and state ------------------------------------------------------
    void Init(const std::string& mode);
    void InitAfterAtt(const std::string& mode);
    bool IsInitCompleted() const { return is_init_complete; }
    engine::ads::AdRequest CreateAdRequest() const;
    void InitSetting(const std::string& mode);
    void AddSetting(const std::string& key, const std::string& value);
    // The app's own ids; read from assets/config/ads.json unless set first.
    void SetAdConfig(const AppAdConfig& config);

    // ---- banner --------------------------------------------------------------------------
    void ShowBannerAd();
    void HideBannerAd();
    void SetBannerAdPosTop();
    void SetBannerAdPosBottom();

    // ---- full-screen ads, direct -------------------------------------------------------
    void RequestAndLoadRewardedAd(bool b_fource);
    void RequestAndLoadInterstitialAd(bool b_fource);
    bool IsLoadedRewardedAd() const;
    bool IsLoadedInterstitialAd() const;
    AppAd_Rewarded::STATE GetStateRewardedAd() const;
    AppAd_Interstitial::STATE GetStateInterstitialAd() const;
    void ShowRewardedAd(FinishCallback _finish_callback);
    void ShowInterstitialAd(FinishCallback _finish_callback);

    // ---- full-screen ads, asynchronous ---------------------------------------------------
    // Replaces any task in progress (whose receiver is then never called).
    void StartAsyncRewardedAd(FinishCallback _finish_callback);
    void StartAsyncInterstitialAd(FinishCallback _finish_callback);
    bool HasTask() const { return cur_task != nullptr; }

    // ---- unit callbacks (network thread) -------------------------------------------------
    void CallbackBanner(AppAd_Banner::CALLBACK_PARAM param, const std::string& msg);
    void CallbackInterstitial(AppAd_Interstitial::CALLBACK_PARAM param, const std::string& msg);
    void CallbackRewarded(AppAd_Rewarded::CALLBACK_PARAM param, const std::string& msg);

    // Called with the ad type when a full-screen ad fails to load (network thread).
    std::function<void(AD_TYPE)> FailCallback = [](AD_TYPE) {};

    const std::map<std::string, std::string>& Settings() const { return settings; }
    AppAd_Banner* Banner() const { return appAd_Banner.get(); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    FinishCallback TakeFinishCallback();
    void SetFinishCallback(FinishCallback callback);
    void StartAsync(bool rewarded, FinishCallback callback);
    // A load failure also ends a task still waiting for its load.
    void FailTaskInLoad(bool rewarded, const std::string& msg);

    bool is_init_complete = false;
    std::map<std::string, std::string> settings;
    std::unique_ptr<AppAd_Rewarded> appAd_Rewarded;
    std::unique_ptr<AppAd_Interstitial> appAd_Interstitial;
    std::unique_ptr<AppAd_Banner> appAd_Banner;
    mutable std::mutex callbackMutex_;  // finish_callback and cur_task, read on both threads
    FinishCallback finish_callback = Dmy;
    std::shared_ptr<TaskAsync> cur_task;
    bool hasConfig_ = false;
    bool enabledOnce_ = false;
    AppAdConfig config_;
    // Becomes false when the component dies; the init completion checks it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  public:
    ~AppAdManager() override;
};

}  // namespace game
