// The ad manager over the stand-in network: ids by mode, initialisation, the
// direct and asynchronous shows and their results.
#include "game/ads/AppAdManager.h"

#include <gtest/gtest.h>

#include "game/ads/AdsTestSupport.h"

using namespace adstest;
using engine::ads::MobileAds;
using game::AppAd_Interstitial;
using game::AppAd_Rewarded;
using game::AppAdManager;

namespace {

// Any other word, even one differing only in case, falls back to the test ids, so a mistyped mode
// cannot request release ads.
TEST(AppAdManagerTest, OnlyTheExactWordReleaseSelectsTheReleaseIds) {
    struct Case {
        std::string mode;
        bool release;
    } cases[] = {{"release", true}, {"Release", false}, {"", false}, {"test", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode '" + c.mode + "'");
        AdsWorld w;
        std::vector<std::string> lines;
        // The listener writes into a local vector by reference, so it is removed before that
        // vector goes out of scope.
        int id = engine::Log::AddListener(
            [&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
        w.manager->InitSetting(c.mode);
        engine::Log::RemoveListener(id);
        const auto& s = w.manager->Settings();
        if (c.release) {
            EXPECT_EQ(s.at("APP_ID"), "app-release");
            EXPECT_EQ(s.at("RewardedAd"), "release/rewarded");
            EXPECT_EQ(s.at("InterstitialAd"), "release/interstitial");
            EXPECT_EQ(s.at("BannerAd"), "release/banner");
        } else {
            EXPECT_EQ(s.at("APP_ID"), "app-test");
            EXPECT_EQ(s.at("RewardedAd"), MobileAds::kTestRewardedUnit);
            EXPECT_EQ(s.at("InterstitialAd"), MobileAds::kTestInterstitialUnit);
            EXPECT_EQ(s.at("BannerAd"), MobileAds::kTestBannerUnit);
        }
        // Stops here when nothing was logged, as the next check reads the first line.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], c.release ? "==========================USE RELEASE AD SETTING!!"
                                      : "==========================USE TEST AD SETTING!!");
    }
}

// Also checks that a cut-off document is refused and leaves the config's fields empty.
TEST(AppAdManagerTest, TheBundledConfigHasEveryReleaseId) {
    game::AppAdConfig c = game::AppAdConfig::Load();
    EXPECT_FALSE(c.app_id_test.empty());
    EXPECT_FALSE(c.app_id_release.empty());
    EXPECT_FALSE(c.rewarded.empty());
    EXPECT_FALSE(c.interstitial.empty());
    EXPECT_FALSE(c.banner.empty());
    game::AppAdConfig bad;
    EXPECT_FALSE(game::AppAdConfig::Parse("[1,2", bad));
    EXPECT_TRUE(bad.rewarded.empty());
}

// Before Init both ads report INVALID; Init brings the rewarded one to NONE at once, yet
// completion is only signalled in a later frame. Code that loads ads must therefore wait for
// IsInitCompleted.
TEST(AppAdManagerTest, InitCompletesOnALaterMainThreadFrame) {
    AdsWorld w;
    EXPECT_EQ(w.manager->GetStateRewardedAd(), AppAd_Rewarded::STATE::INVALID);
    EXPECT_EQ(w.manager->GetStateInterstitialAd(), AppAd_Interstitial::STATE::INVALID);
    EXPECT_FALSE(w.manager->IsLoadedRewardedAd());
    w.manager->Init("test");
    EXPECT_FALSE(w.manager->IsInitCompleted());
    EXPECT_EQ(w.manager->GetStateRewardedAd(), AppAd_Rewarded::STATE::NONE);
    EXPECT_TRUE(MobileAds::AppPauseOnFullScreenAd());
    EXPECT_EQ(MobileAds::GetRequestConfiguration().testDeviceIds,
              std::vector<std::string>{"SIMULATOR"});
    int frames = 0;
    while (!w.manager->IsInitCompleted() && frames < 120) {
        // The network has finished a frame before the flag turns: the
        // completion is handed over through the main-thread queue.
        bool networkDone = MobileAds::IsInitialized();
        // The network's state is sampled before this frame runs, so the check below proves it was
        // ready earlier than the manager's flag.
        w.Frames();
        ++frames;
        if (w.manager->IsInitCompleted()) {
            EXPECT_TRUE(networkDone);
        }
    }
    EXPECT_TRUE(w.manager->IsInitCompleted());
    // The flag must not turn in the very first frame.
    EXPECT_GT(frames, 1);
}

// Init has to pass through the consent prompt before it starts the network, and the prompt's
// answer carries it on without a second call.
TEST(AppAdManagerTest, AnUndeterminedConsentAsksFirstAndStartsTheNetworkFromTheAnswer) {
    AdsWorld w;
    // Set after the world is built, because its constructor stores "authorized".
    engine::TrackingConsent::SetStatusText("notDetermined");
    w.InitAndWait();
    EXPECT_TRUE(w.manager->IsInitCompleted());
    EXPECT_EQ(engine::TrackingConsent::StatusText(), "authorized");
    EXPECT_FALSE(w.manager->Settings().empty());
}

// A direct show needs a load that has finished. The receiver is called twice, for the reward and
// then for the close, and on a thread other than the main one, so a receiver that touches the
// scene must hand the work over.
TEST(AppAdManagerTest, RewardedAdWatchedToTheEndReportsRewordThenSuccessOnTheNetworkThread) {
    AdsWorld w;
    w.InitAndWait();
    Receiver r;
    w.manager->RequestAndLoadRewardedAd(false);
    // Converts the load time to frames at 60 a second, with one more so the load has ended by the
    // next check.
    w.Frames(AdsWorld::FramesFor(MobileAds::Timings().loadSeconds) + 1);
    ASSERT_TRUE(w.manager->IsLoadedRewardedAd());
    w.manager->ShowRewardedAd(r.Get());
    w.FramesForAWholeAd();
    EXPECT_EQ(r.results, (std::vector<Result>{Result::REWORD, Result::SUCCESS}));
    for (auto id : r.threads) EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(w.manager->GetStateRewardedAd(), AppAd_Rewarded::STATE::SHOW_END);
}

// SUCCESS only means that the ad was shown and closed. Without REWORD before it, the player has
// earned nothing.
TEST(AppAdManagerTest, RewardedAdClosedEarlyOrUnrewardedReportsOnlySuccess) {
    for (bool noRewardSwitch : {false, true}) {
        SCOPED_TRACE(noRewardSwitch ? "no-reward switch" : "closed early");
        AdsWorld w;
        // Set after the world is built, because its constructor resets the ad network.
        if (noRewardSwitch) MobileAds::SetFillMode(engine::ads::AdFillMode::NoReward);
        w.InitAndWait();
        Receiver r;
        w.manager->RequestAndLoadRewardedAd(false);
        w.Frames(AdsWorld::FramesFor(MobileAds::Timings().loadSeconds) + 1);
        w.manager->ShowRewardedAd(r.Get());
        // Five frames let the ad open; the close then comes before its countdown has run out.
        w.Frames(5);
        if (!noRewardSwitch) MobileAds::PressClose();
        w.FramesForAWholeAd();
        EXPECT_EQ(r.results, std::vector<Result>{Result::SUCCESS});
    }
}

// One call loads, shows and reports. The task exists from the call itself, is still loading two
// frames later, and is gone after the close.
TEST(AppAdManagerTest, AsyncInterstitialLoadsShowsAndAnswersSuccessOnce) {
    AdsWorld w;
    w.InitAndWait();
    Receiver r;
    w.manager->StartAsyncInterstitialAd(r.Get());
    EXPECT_TRUE(w.manager->HasTask());
    w.Frames(2);
    EXPECT_EQ(w.manager->GetStateInterstitialAd(), AppAd_Interstitial::STATE::LOADING);
    w.FramesForAWholeAd();
    EXPECT_EQ(r.results, std::vector<Result>{Result::SUCCESS});
    EXPECT_EQ(r.messages, std::vector<std::string>{""});
    EXPECT_FALSE(w.manager->HasTask());
    EXPECT_EQ(MobileAds::InterstitialsShown(), 1);
}

// The caller neither loads first nor checks readiness, yet receives the same two results in the
// same order as with a direct show.
TEST(AppAdManagerTest, AsyncRewardedDeliversRewordAndTheCloseAfterTheTaskEnded) {
    AdsWorld w;
    w.InitAndWait();
    Receiver r;
    w.manager->StartAsyncRewardedAd(r.Get());
    w.FramesForAWholeAd();
    EXPECT_EQ(r.results, (std::vector<Result>{Result::REWORD, Result::SUCCESS}));
    EXPECT_FALSE(w.manager->HasTask());
}

// Both requests start before any frame runs. The replaced receiver gets no result at all, not even
// FAIL, so its caller must not wait for an answer.
TEST(AppAdManagerTest, ASecondAsyncRequestReplacesTheFirstWhoseReceiverStaysSilent) {
    AdsWorld w;
    w.InitAndWait();
    Receiver first, second;
    w.manager->StartAsyncInterstitialAd(first.Get());
    w.manager->StartAsyncInterstitialAd(second.Get());
    w.FramesForAWholeAd();
    EXPECT_TRUE(first.results.empty());
    EXPECT_EQ(second.results, std::vector<Result>{Result::SUCCESS});
}

// The message joins the name of the callback that failed with the network's own text. The receiver
// gets a single FAIL, and the separate hook learns which type of ad failed.
TEST(AppAdManagerTest, AFailedLoadEndsTheTaskWithFailAndCallsTheFailHook) {
    struct Case {
        bool rewarded;
        std::string message;
        AppAdManager::AD_TYPE hook;
    } cases[] = {
        {true, "CallbackRewarded=>No fill.", AppAdManager::AD_TYPE::Reword},
        {false, "CallbackInterstitial=>No fill.", AppAdManager::AD_TYPE::Interstitial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        AdsWorld w;
        MobileAds::SetFillMode(engine::ads::AdFillMode::Fail);
        w.InitAndWait();
        std::vector<AppAdManager::AD_TYPE> hooked;
        w.manager->FailCallback = [&](AppAdManager::AD_TYPE t) { hooked.push_back(t); };
        Receiver r;
        if (c.rewarded)
            w.manager->StartAsyncRewardedAd(r.Get());
        else
            w.manager->StartAsyncInterstitialAd(r.Get());
        w.FramesForAWholeAd();
        EXPECT_EQ(r.results, std::vector<Result>{Result::FAIL});
        EXPECT_EQ(r.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(hooked, std::vector<AppAdManager::AD_TYPE>{c.hook});
        EXPECT_FALSE(w.manager->HasTask());
        // The sum is zero only if neither type of ad was put on screen.
        EXPECT_EQ(MobileAds::InterstitialsShown() + MobileAds::RewardedShown(), 0);
    }
}

// Uses timing to tell one load from two. If a load took 60 frames, the second request would come
// after 30 and the check after 61; a restarted load would still have 29 to go.
TEST(AppAdManagerTest, ALoadInProgressIsNotRestartedButAFailedOneIs) {
    AdsWorld w;
    w.InitAndWait();
    const int loadFrames = AdsWorld::FramesFor(MobileAds::Timings().loadSeconds);
    w.manager->RequestAndLoadRewardedAd(false);
    w.Frames(loadFrames / 2);
    w.manager->RequestAndLoadRewardedAd(false);  // still LOADING: no second load
    w.Frames(loadFrames - loadFrames / 2 + 1);
    EXPECT_TRUE(w.manager->IsLoadedRewardedAd()) << "a second load would have restarted the wait";

    MobileAds::SetFillMode(engine::ads::AdFillMode::Fail);
    // Passing true starts a new load although an ad is already loaded, which lets the failing fill
    // mode take effect.
    w.manager->RequestAndLoadRewardedAd(true);
    w.Frames(loadFrames + 1);
    EXPECT_EQ(w.manager->GetStateRewardedAd(), AppAd_Rewarded::STATE::LOAD_FAILED);
    // After a failure the same call with false is enough to try again.
    w.manager->RequestAndLoadRewardedAd(false);
    EXPECT_EQ(w.manager->GetStateRewardedAd(), AppAd_Rewarded::STATE::LOADING);
}

// The state turns to SHOW_START as soon as the banner is requested, but it becomes visible only
// once its load time has passed.
TEST(AppAdManagerTest, BannerShowsAtTheBottomAndHides) {
    AdsWorld w;
    w.manager->ShowBannerAd();  // before Init: nothing to show, nothing breaks
    w.InitAndWait();
    w.manager->SetBannerAdPosBottom();
    w.manager->ShowBannerAd();
    EXPECT_EQ(w.manager->Banner()->state(), game::AppAd_Banner::STATE::SHOW_START);
    w.Frames(AdsWorld::FramesFor(MobileAds::Timings().loadSeconds) + 1);
    EXPECT_TRUE(MobileAds::BannerVisible());
    EXPECT_EQ(w.manager->Banner()->position, engine::ads::AdPosition::Bottom);
    w.manager->HideBannerAd();
    EXPECT_FALSE(MobileAds::BannerVisible());
    // No frame runs between this call and the check, so a fresh load could not have finished in
    // time.
    w.manager->ShowBannerAd();
    EXPECT_TRUE(MobileAds::BannerVisible()) << "a second show reuses the loaded view";
}

}  // namespace
