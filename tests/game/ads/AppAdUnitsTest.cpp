// The three ad units on their own: states, events and their edge cases.
#include <gtest/gtest.h>

#include "game/ads/AdsTestSupport.h"
#include "game/ads/AppAd_Banner.h"
#include "game/ads/AppAd_Interstitial.h"
#include "game/ads/AppAd_Rewarded.h"

using namespace adstest;
using engine::ads::MobileAds;
using game::AppAd_Banner;
using game::AppAd_Interstitial;
using game::AppAd_Rewarded;

namespace {

// Runs the interstitial, rewarded and banner units directly against the simulated ad network. Each
// test builds an AdsWorld first, creates its units from the ids returned here, and steps frames
// until a load or a whole ad is over. Events reach the test through the unit's callback, while
// state() and the query methods are read between steps. Frame counts are worked out from
// MobileAds::Timings(), so they follow the simulated delays.
game::AdSettings TestIds() {
    // Each unit finds its id under its own key; settings without that key leave the unit with no
    // id, as the last banner check shows.
    return {{"RewardedAd", MobileAds::kTestRewardedUnit},
            {"InterstitialAd", MobileAds::kTestInterstitialUnit},
            {"BannerAd", MobileAds::kTestBannerUnit}};
}

TEST(AppAdUnitsTest, InterstitialShowBeforeLoadFailsAndAReloadStartsOver) {
    AdsWorld w;
    std::vector<AppAd_Interstitial::CALLBACK_PARAM> got;
    // Keeps the events in arrival order, so the comparison at the end checks their sequence as
    // well as their number.
    AppAd_Interstitial unit(TestIds(), {}, [&](auto p, const std::string&) { got.push_back(p); });
    EXPECT_FALSE(unit.Show());
    EXPECT_EQ(unit.state(), AppAd_Interstitial::STATE::NONE);
    unit.Load();
    // One frame beyond the load time, so the result has arrived when the state is read.
    w.Frames(AdsWorld::FramesFor(MobileAds::Timings().loadSeconds) + 1);
    EXPECT_EQ(unit.state(), AppAd_Interstitial::STATE::LOAD_SUCCESS);
    unit.Load();  // destroys the loaded ad
    EXPECT_EQ(unit.state(), AppAd_Interstitial::STATE::LOADING);
    // The ad that was ready a moment ago no longer counts; the full load time has to pass again
    // before Show can succeed.
    EXPECT_FALSE(unit.IsLoaded());
    w.Frames(AdsWorld::FramesFor(MobileAds::Timings().loadSeconds) + 1);
    ASSERT_TRUE(unit.Show());
    EXPECT_EQ(unit.state(), AppAd_Interstitial::STATE::SHOW_START);
    w.FramesForAWholeAd();
    EXPECT_EQ(unit.state(), AppAd_Interstitial::STATE::SHOW_END);
    using P = AppAd_Interstitial::CALLBACK_PARAM;
    // One Loaded for each of the two loads. Neither the refused Show nor the discarded first ad
    // adds an event.
    EXPECT_EQ(got, (std::vector<P>{P::Loaded, P::Loaded, P::Opened, P::Closed}));
}

TEST(AppAdUnitsTest, FullScreenLoadFailuresAreErrorLinesAndKept) {
    AdsWorld w;
    MobileAds::SetFillMode(engine::ads::AdFillMode::Fail);
    std::vector<std::string> errors;
    int id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view l) {
        if (level == engine::LogLevel::Error) errors.emplace_back(l);
    });
    std::string interMsg, rewMsg;
    AppAd_Interstitial inter(TestIds(), {}, [&](auto p, const std::string& m) {
        if (p == AppAd_Interstitial::CALLBACK_PARAM::FailedToLoad) interMsg = m;
    });
    AppAd_Rewarded rew(TestIds(), {}, [&](auto p, const std::string& m) {
        if (p == AppAd_Rewarded::CALLBACK_PARAM::FailedToLoad) rewMsg = m;
    });
    inter.Load();
    rew.Load();
    w.Frames(AdsWorld::FramesFor(MobileAds::Timings().loadSeconds) + 1);
    // The listener writes into a local vector, so it has to go before that vector does.
    engine::Log::RemoveListener(id);
    EXPECT_EQ(inter.state(), AppAd_Interstitial::STATE::LOAD_FAILED);
    EXPECT_EQ(rew.state(), AppAd_Rewarded::STATE::LOAD_FAILED);
    EXPECT_EQ(interMsg, "No fill.");
    EXPECT_EQ(rewMsg, "No fill.");
    // The callback receives the network's bare text, while the unit keeps it behind a prefix that
    // differs between the two unit types.
    EXPECT_EQ(inter.last_error_message(),
              "HandleFailedToReceiveAd event received with message: No fill.");
    EXPECT_EQ(rew.last_error_message(),
              "HandleRewardedAdFailedToLoad event received with message: No fill.");
    EXPECT_EQ(errors.size(), 2u);
}

TEST(AppAdUnitsTest, RewardedShowClearsTheEarnedFlagEvenWhenItCantShow) {
    AdsWorld w;
    std::string rewardText;
    AppAd_Rewarded unit(TestIds(), {}, [&](auto p, const std::string& m) {
        if (p == AppAd_Rewarded::CALLBACK_PARAM::EarnedReward) rewardText = m;
    });
    unit.Load();
    w.Frames(AdsWorld::FramesFor(MobileAds::Timings().loadSeconds) + 1);
    ASSERT_TRUE(unit.Show());
    w.FramesForAWholeAd();
    EXPECT_TRUE(unit.IsEarned());
    EXPECT_EQ(rewardText, "10 coins");
    // The first Show used up the ad. This one fails and still resets the flag, so a caller must
    // read IsEarned() before calling Show() again.
    EXPECT_FALSE(unit.Show()) << "nothing loaded";
    EXPECT_FALSE(unit.IsEarned());
    // A whole amount is written without a decimal part: 10 gives "10", not "10.0".
    EXPECT_EQ(AppAd_Rewarded::AmountText(2.5), "2.5");
    EXPECT_EQ(AppAd_Rewarded::AmountText(10), "10");
}

TEST(AppAdUnitsTest, ADestroyedRewardedUnitHearsNothingFromTheSharedAd) {
    AdsWorld w;
    int calls = 0;
    {
        AppAd_Rewarded gone(TestIds(), {}, [&](auto, const std::string&) { ++calls; });
        // The unit goes out of scope while this load is still pending.
        gone.Load();
    }
    // The empty callback also checks that a unit can finish loading with nobody listening.
    AppAd_Rewarded unit(TestIds(), {}, {});
    unit.Load();
    w.Frames(AdsWorld::FramesFor(MobileAds::Timings().loadSeconds) + 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(unit.state(), AppAd_Rewarded::STATE::LOAD_SUCCESS);
}

TEST(AppAdUnitsTest, BannerShowLoadsOnFirstUseAndSetPositionOnlyStoresWithoutAView) {
    AdsWorld w;
    AppAd_Banner banner(TestIds(), {}, {});
    banner.SetPosition(10, 20);
    EXPECT_FALSE(banner.HasView());
    EXPECT_TRUE(banner.isSetAsScreenPosition);
    EXPECT_FALSE(banner.Hide());
    EXPECT_TRUE(banner.Show());
    EXPECT_TRUE(banner.HasView());
    // Show() returns true and enters SHOW_START at once; the banner is checked as visible only
    // after the load time.
    EXPECT_EQ(banner.state(), AppAd_Banner::STATE::SHOW_START);
    w.Frames(AdsWorld::FramesFor(MobileAds::Timings().loadSeconds) + 1);
    EXPECT_TRUE(banner.Visible());
    // A named position replaces the coordinates, so the screen-position flag drops.
    banner.SetPosition(engine::ads::AdPosition::Top);
    EXPECT_FALSE(banner.isSetAsScreenPosition);

    AppAd_Banner noId({}, {}, {});
    noId.Show();
    EXPECT_FALSE(noId.HasView()) << "no \"BannerAd\" id: no view";
}

}  // namespace
