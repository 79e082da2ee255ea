/*
 * Runs a banner, an interstitial and a rewarded ad in one session and records what the network
 * reports. Start creates the first two and hooks up the handlers, Update takes the full-screen ads
 * one after the other, and the handlers write to one shared log. Update also reads that log to
 * learn that the interstitial has closed, so the text of that entry is part of the control flow.
 */
#include "samples/AdsSample.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/app/Report.h"
#include "engine/app/Samples.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/ads/BannerView.h"
#include "engine/platform/ads/InterstitialAd.h"
#include "engine/platform/ads/MobileAds.h"
#include "engine/platform/ads/RewardBasedVideoAd.h"

namespace engine {
namespace {

using namespace engine::ads;

// Events arrive on the network's thread: kept under a lock, read by the report.
struct EventLog {
    std::mutex mutex;
    std::vector<std::string> events;
    void Add(std::string e) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(e));
    }
    // Returns a copy, so callers can walk the list without the lock while handlers go on adding.
    std::vector<std::string> Copy() {
        std::lock_guard lock(mutex);
        return events;
    }
};

EventLog& Events() {
    // Built on first use. The ad handlers reach the log through this function and capture nothing,
    // so they do not depend on the driver being alive.
    static EventLog log;
    return log;
}

class AdsSampleDriver : public Component {
  public:
    void Start() override {
        MobileAds::Initialize([](const InitializationStatus&) { Events().Add("initialized"); });
        banner_ = std::make_unique<BannerView>(MobileAds::kTestBannerUnit,
                                               AdSize::PortraitAnchoredAdaptive(Screen::Width()),
                                               AdPosition::Bottom);
        // Handlers are added before LoadAd, so an event raised during loading is not missed.
        banner_->OnAdLoaded().Add([] { Events().Add("banner loaded"); });
        banner_->LoadAd({});
        interstitial_ = std::make_unique<InterstitialAd>(MobileAds::kTestInterstitialUnit);
        interstitial_->OnAdLoaded().Add([] { Events().Add("interstitial loaded"); });
        interstitial_->OnAdFailedToLoad().Add(
            [](const std::string& m) { Events().Add("interstitial failed: " + m); });
        interstitial_->OnAdClosed().Add([] { Events().Add("interstitial closed"); });
        interstitial_->LoadAd({});
        auto& rewarded = RewardBasedVideoAd::Instance();
        rewarded.OnAdLoaded().Add([] { Events().Add("rewarded loaded"); });
        rewarded.OnAdRewarded().Add([](const Reward& r) { Events().Add("reward " + r.type); });
        rewarded.OnAdClosed().Add([] { Events().Add("rewarded closed"); });
    }

    void Update() override {
        // The step only moves forward: 0 waits for the interstitial to load, 1 for it to close, 2
        // for the rewarded ad to load, and 3 has nothing left to do. The waits have no time limit,
        // so an ad that does not load keeps the step where it is.
        switch (step_) {
            case 0:
                if (interstitial_->IsLoaded()) {
                    interstitial_->Show();
                    step_ = 1;
                }
                break;
            case 1:
                // The flag alone cannot tell an ad that has closed from one not yet on screen, so
                // the logged close is required as well.
                if (!MobileAds::FullScreenAdShowing() && interstitialDone()) {
                    RewardBasedVideoAd::Instance().LoadAd({}, MobileAds::kTestRewardedUnit);
                    step_ = 2;
                }
                break;
            case 2:
                if (RewardBasedVideoAd::Instance().IsLoaded()) {
                    RewardBasedVideoAd::Instance().Show();
                    step_ = 3;
                }
                break;
            default:
                break;
        }
    }

  private:
    static bool interstitialDone() {
        for (auto& e : Events().Copy())
            if (e == "interstitial closed") return true;
        return false;
    }
    std::unique_ptr<BannerView> banner_;
    std::unique_ptr<InterstitialAd> interstitial_;
    int step_ = 0;
};

}  // namespace

void BuildAdsSample(Scene& scene) {
    scene.CreateRoot("AdsSample")->AddComponent<AdsSampleDriver>();
    Report::Add("ads_sample", [] { return nlohmann::json(Events().Copy()); });
}

void RegisterAdsSample() {
    Samples::Register("ads", BuildAdsSample);
}

}  // namespace engine
