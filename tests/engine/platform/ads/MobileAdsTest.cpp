// The stand-in ad network: its thread, its timing, the placeholder ads and
// the pointer capture while a full-screen ad covers the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/MainThread.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/ads/BannerView.h"
#include "engine/platform/ads/InterstitialAd.h"
#include "engine/platform/ads/MobileAds.h"
#include "engine/platform/ads/RewardBasedVideoAd.h"
#include "support/RunBinary.h"

using namespace engine;
using namespace engine::ads;

namespace {

// Plays ads against simulated time: each call to Frames advances the clock by 1/60 s per frame,
// feeds pointer input and runs the main-thread queue that ticks the network. Handlers record an
// event name and the thread they ran on, and the tests compare the whole event list, so a missing,
// extra or misplaced callback fails. Waits are derived from MobileAds::Timings() with a few frames
// to spare. The final suite runs the game binary instead and reads the same kind of event list
// from its report.
class MobileAdsTest : public ::testing::Test {
  protected:
    // The table tests also call this by hand at the start of each case, so counters, time and
    // input start afresh there too. The pointer and banner positions below assume the 540 x 960
    // screen.
    void SetUp() override {
        MainThread::Clear();
        MobileAds::Reset();
        Time::Reset();
        Input::Reset();
        Application::SetHeadless(true);
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        MobileAds::Reset();
        MainThread::Clear();
    }

    // One frame as the frame loop runs it up to the scene: input, then the
    // main-thread queue (where the network's frame tick lives).
    void Frames(int n = 1) {
        // The order matters: the fed event belongs to the frame just begun, and the network tick
        // in the queue runs after it, so an ad sees a press or release in the same frame.
        for (int i = 0; i < n; ++i) {
            Time::BeginFrame(1.0 / 60.0);
            Input::BeginFrame();
            feed();
            // A fed event happens once: Frames(2) delivers it in the first frame and nothing in
            // the second.
            feed = [] {};
            MainThread::RunPending();
        }
    }
    // Rounds to the nearest frame, so a product such as 89.9999 gives 90 instead of being cut to
    // 89.
    int FramesFor(double seconds) const { return int(seconds * 60.0 + 0.5); }

    std::function<void()> feed = [] {};
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    // Runs on whichever thread raises the event, and stores that thread's id at the same index as
    // the name.
    void Record(const std::string& e) {
        events.push_back(e);
        threads.push_back(std::this_thread::get_id());
    }
    // Compares with the calling thread, so it must be called from the test body, not from a
    // handler. With nothing recorded it passes, which is why the tests check the events as well.
    void ExpectAllOffMainThread() {
        for (auto id : threads) EXPECT_NE(id, std::this_thread::get_id());
    }
};

TEST_F(MobileAdsTest, InitialisationCompletesOnTheNetworkThreadAfterADelay) {
    MobileAds::Initialize([&](const InitializationStatus& s) {
        Record("init");
        EXPECT_FALSE(s.adapters.empty());
    });
    // One frame is too short for the delay, so a callback made directly from Initialize or on the
    // first tick would show up here.
    Frames(1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(MobileAds::IsInitialized());
    Frames(FramesFor(MobileAds::Timings().initSeconds));
    ASSERT_EQ(events, std::vector<std::string>{"init"});
    EXPECT_TRUE(MobileAds::IsInitialized());
    ExpectAllOffMainThread();
}

TEST_F(MobileAdsTest, InterstitialLoadsShowsCapturesThePointerAndClosesByItselfHeadless) {
    InterstitialAd ad(MobileAds::kTestInterstitialUnit);
    ad.OnAdLoaded().Add([&] { Record("loaded"); });
    ad.OnAdOpening().Add([&] { Record("opening"); });
    ad.OnAdClosed().Add([&] { Record("closed"); });
    ad.LoadAd(AdRequestBuilder().Build());
    // Two frames short of the load time the ad must still be loading; the three frames after that
    // end one frame past it.
    Frames(FramesFor(MobileAds::Timings().loadSeconds) - 2);
    EXPECT_FALSE(ad.IsLoaded());
    Frames(3);
    ASSERT_TRUE(ad.IsLoaded());

    // Showing uses up the loaded ad at once, before the next frame has run.
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded()) << "each show needs a new load";
    Frames(1);
    EXPECT_EQ(MobileAds::FullScreenAdKind(), "interstitial");
    EXPECT_EQ(MobileAds::InterstitialsShown(), 1);
    EXPECT_FALSE(MobileAds::PressClose()) << "no close button during the countdown";

    // The game beneath sees no pointer while the ad covers it; the raw pointer is there.
    feed = [] { Input::FeedPointerDown({100, 100}); };
    // While captured, the calls the game uses report no press, no held pointer and no touches, yet
    // the raw state still has the press for the ad itself.
    Frames(1);
    EXPECT_TRUE(Input::Captured());
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::RawPointerDown());
    feed = [] { Input::FeedPointerUp({100, 100}); };
    Frames(1);

    const auto t = MobileAds::Timings();
    // Three frames have already passed since Show, which gives this wait its margin over the
    // countdown plus the closing delay.
    Frames(FramesFor(t.interstitialCountdown + t.headlessCloseDelay));
    EXPECT_FALSE(MobileAds::FullScreenAdShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    ExpectAllOffMainThread();
    Frames(1);
    EXPECT_FALSE(Input::Captured()) << "the capture ends the frame after the close";
}

TEST_F(MobileAdsTest, TheCloseButtonTakesAReleaseOverItAndTheGameNeverSeesThatRelease) {
    // Replaces the headless setting from SetUp, so the ad stays up until its button is used.
    Application::SetHeadless(false);  // no closing by itself
    InterstitialAd ad(MobileAds::kTestInterstitialUnit);
    ad.OnAdClosed().Add([&] { Record("closed"); });
    ad.LoadAd({});
    Frames(FramesFor(MobileAds::Timings().loadSeconds) + 1);
    ad.Show();
    // Two frames past the countdown, so the button already responds and the release elsewhere is
    // ignored because of its position, not its timing.
    Frames(FramesFor(MobileAds::Timings().interstitialCountdown) + 2);
    EXPECT_TRUE(MobileAds::FullScreenAdShowing());

    // The close button sits at the top right: 88% across, 6.5% down.
    glm::vec2 close{0.88f * 540, 960 - 0.065f * 960};
    // The middle of the screen. With y counted up from the bottom, the button's point works out at
    // (475.2, 897.6).
    glm::vec2 elsewhere{270, 480};
    // Press and release go into separate frames, since each feed runs for one frame only.
    feed = [&] { Input::FeedPointerDown(elsewhere); };
    Frames(1);
    feed = [&] { Input::FeedPointerUp(elsewhere); };
    Frames(2);
    EXPECT_TRUE(MobileAds::FullScreenAdShowing()) << "a release elsewhere closes nothing";

    feed = [&] { Input::FeedPointerDown(close); };
    Frames(1);
    feed = [&] { Input::FeedPointerUp(close); };
    Frames(1);
    EXPECT_FALSE(MobileAds::FullScreenAdShowing());
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    // The capture still holds in the frame that closes the ad. Without that, the game beneath
    // would get a release with no press before it.
    EXPECT_FALSE(Input::GetPointerUp()) << "the release that closed the ad is not the game's";
    Frames(1);
    EXPECT_FALSE(Input::Captured());
}

TEST_F(MobileAdsTest, RewardedAdEarnsItsRewardThenClosesUnlessClosedEarlyOrToldNotTo) {
    struct Case {
        const char* name;
        AdFillMode mode;
        bool closeEarly;
        std::vector<std::string> expect;
    } cases[] = {
        {"watched", AdFillMode::Fill, false, {"opening", "reward 10 coins", "closed"}},
        {"closed early", AdFillMode::Fill, true, {"opening", "closed"}},
        {"no-reward switch", AdFillMode::NoReward, false, {"opening", "closed"}},
    };
    // Each case adds handlers to the same shared ad instance. Handlers left over from the case
    // before would record their events twice, so the expected lists also show that the reset drops
    // them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        events.clear();
        threads.clear();
        // Set after SetUp, so the reset there can't undo the choice.
        MobileAds::SetFillMode(c.mode);
        auto& ad = RewardBasedVideoAd::Instance();
        ad.OnAdOpening().Add([&] { Record("opening"); });
        ad.OnAdRewarded().Add([&](const Reward& r) {
            // The cast makes the amount print as "10"; a floating-point value would print as
            // "10.000000".
            Record("reward " + std::to_string(int(r.amount)) + " " + r.type);
        });
        ad.OnAdClosed().Add([&] { Record("closed"); });
        ad.LoadAd({}, MobileAds::kTestRewardedUnit);
        Frames(FramesFor(MobileAds::Timings().loadSeconds) + 1);
        ASSERT_TRUE(ad.IsLoaded());
        ad.Show();
        Frames(2);
        EXPECT_EQ(MobileAds::FullScreenAdKind(), "rewarded");
        if (c.closeEarly) {
            // Unlike the interstitial, a rewarded ad accepts a close during its countdown, and the
            // price is the reward.
            EXPECT_TRUE(MobileAds::PressClose());
        }
        // The case closed early waits out the full time as well, so a reward that still arrived
        // late would be caught.
        Frames(FramesFor(MobileAds::Timings().rewardedCountdown +
                         MobileAds::Timings().headlessCloseDelay) +
               1);
        EXPECT_FALSE(MobileAds::FullScreenAdShowing());
        EXPECT_EQ(events, c.expect);
        ExpectAllOffMainThread();
        // An ad closed early counts as shown too. The count is 1 in each case because SetUp resets
        // the network.
        EXPECT_EQ(MobileAds::RewardedShown(), 1);
    }
}

TEST_F(MobileAdsTest, FailedLoadsSayWhy) {
    // The empty id is tried in Fill mode, so its failure can come only from the id and not from
    // the switch.
    struct Case {
        const char* name;
        AdFillMode mode;
        std::string unit;
        std::string message;
    } cases[] = {
        {"fail switch", AdFillMode::Fail, MobileAds::kTestInterstitialUnit, "No fill."},
        {"empty unit id", AdFillMode::Fill, "", "Invalid ad unit id: the id is empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        events.clear();
        MobileAds::SetFillMode(c.mode);
        InterstitialAd ad(c.unit);
        ad.OnAdLoaded().Add([&] { Record("loaded"); });
        ad.OnAdFailedToLoad().Add([&](const std::string& m) { Record("failed: " + m); });
        ad.LoadAd({});
        Frames(FramesFor(MobileAds::Timings().loadSeconds) + 1);
        // The failure has to be the only event, so a "loaded" raised beside it would fail here.
        EXPECT_EQ(events, std::vector<std::string>{"failed: " + c.message});
        EXPECT_FALSE(ad.IsLoaded());
        // Showing an ad that never loaded does nothing, even a frame later.
        ad.Show();
        Frames(1);
        EXPECT_FALSE(MobileAds::FullScreenAdShowing());
    }
}

TEST_F(MobileAdsTest, ADestroyedOrReloadedAdRaisesNothingForTheOldLoad) {
    InterstitialAd a(MobileAds::kTestInterstitialUnit);
    a.OnAdLoaded().Add([&] { Record("a loaded"); });
    a.LoadAd({});
    Frames(10);
    a.LoadAd({});  // restarts the wait
    // By now the first load's time has passed by five frames while the second is still five short.
    // Silence here proves that the second call replaced the first; ten more frames then bring
    // exactly one event.
    Frames(FramesFor(MobileAds::Timings().loadSeconds) - 5);
    EXPECT_TRUE(events.empty());
    Frames(10);
    EXPECT_EQ(events, std::vector<std::string>{"a loaded"});

    auto b = std::make_unique<InterstitialAd>(MobileAds::kTestInterstitialUnit);
    b->OnAdLoaded().Add([&] { Record("b loaded"); });
    b->LoadAd({});
    // Destroys the ad while its load is pending. The wait below runs past the time at which it
    // would have finished.
    b.reset();
    Frames(FramesFor(MobileAds::Timings().loadSeconds) + 1);
    EXPECT_EQ(events, std::vector<std::string>{"a loaded"});
}

TEST_F(MobileAdsTest, AHandlerMayLoadAgainFromTheNetworkThread) {
    InterstitialAd ad(MobileAds::kTestInterstitialUnit);
    int loads = 0;
    ad.OnAdLoaded().Add([&] { ++loads; });
    // Calls back into the ad from inside its own event, so raising an event must not hold a lock
    // that LoadAd needs, or this would hang.
    ad.OnAdClosed().Add([&] { ad.LoadAd({}); });  // preload the next one, as games do
    ad.LoadAd({});
    Frames(FramesFor(MobileAds::Timings().loadSeconds) + 1);
    ad.Show();
    const auto t = MobileAds::Timings();
    // Covers the countdown, the closing delay and the second load in one wait, with five frames of
    // slack for the steps between them.
    Frames(FramesFor(t.interstitialCountdown + t.headlessCloseDelay + t.loadSeconds) + 5);
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(MobileAdsTest, BannerShowsOnceLoadedAndHidesOnCommand) {
    BannerView banner(MobileAds::kTestBannerUnit, AdSize::PortraitAnchoredAdaptive(540),
                      AdPosition::Bottom);
    EXPECT_EQ(banner.Size().width, 540);
    EXPECT_EQ(banner.Size().height, 84);
    banner.LoadAd({});
    // Loading takes time, so nothing is visible yet. Once loaded, the banner appears without a
    // call to Show; Show is needed only after Hide.
    EXPECT_FALSE(MobileAds::BannerVisible());
    Frames(FramesFor(MobileAds::Timings().loadSeconds) + 1);
    EXPECT_TRUE(banner.Visible());
    EXPECT_TRUE(MobileAds::BannerVisible());
    banner.Hide();
    EXPECT_FALSE(MobileAds::BannerVisible());
    banner.Show();
    EXPECT_TRUE(MobileAds::BannerVisible());
    banner.Destroy();
    EXPECT_FALSE(MobileAds::BannerVisible());
}

TEST_F(MobileAdsTest, AnchoredBannersStayInsideTheSafeArea) {
    // The first value is the top inset and the second the bottom one, as the two edges checked
    // below show.
    Screen::SetSafeInsets({88, 68, 0, 0});
    BannerView bottom(MobileAds::kTestBannerUnit, AdSize::PortraitAnchoredAdaptive(540),
                      AdPosition::Bottom);
    BannerView top(MobileAds::kTestBannerUnit, AdSize::PortraitAnchoredAdaptive(540),
                   AdPosition::Top);
    bottom.LoadAd({});
    top.LoadAd({});
    Frames(FramesFor(MobileAds::Timings().loadSeconds) + 1);
    std::vector<BannerRect> rects = MobileAds::BannerRects();
    // Put back before the assertion below, which would leave the test on failure. SetUp doesn't
    // reset the insets, so later tests would inherit them.
    Screen::SetSafeInsets({});
    ASSERT_EQ(rects.size(), 2u);
    // Sorting makes the checks independent of the order in which banners are listed. In these
    // rectangles y grows downwards, so the top banner comes first and the bottom one must end at
    // 960 - 68 = 892.
    std::sort(rects.begin(), rects.end(), [](auto& a, auto& b) { return a.y < b.y; });
    EXPECT_EQ(rects[0].y, 88) << "below the notch";
    EXPECT_EQ(rects[1].y + rects[1].h, 960 - 68) << "above the home indicator";
    EXPECT_EQ(rects[1].w, 540);
}

TEST_F(MobileAdsTest, FillModeNames) {
    AdFillMode m;
    EXPECT_TRUE(MobileAds::ParseFillMode("fill", m));
    EXPECT_EQ(m, AdFillMode::Fill);
    EXPECT_TRUE(MobileAds::ParseFillMode("fail", m));
    EXPECT_EQ(m, AdFillMode::Fail);
    EXPECT_TRUE(MobileAds::ParseFillMode("no-reward", m));
    EXPECT_EQ(m, AdFillMode::NoReward);
    // Names match exactly, with no folding of case, and an empty name is no mode.
    EXPECT_FALSE(MobileAds::ParseFillMode("Fail", m));
    EXPECT_FALSE(MobileAds::ParseFillMode("", m));
}

// The test switch from the command line, through the ads sample's event list.
TEST(MobileAdsSwitchTest, TheAdsSwitchMakesLoadsFailOrRewardsVanish) {
    // The expected lists are complete and in order. With no-reward the rewarded ad still loads and
    // closes, and only the reward entry is gone.
    struct Case {
        std::string args;
        std::vector<std::string> expect;
    } cases[] = {
        {"",
         {"initialized", "banner loaded", "interstitial loaded", "interstitial closed",
          "rewarded loaded", "reward coins", "rewarded closed"}},
        {"--ads no-reward",
         {"initialized", "banner loaded", "interstitial loaded", "interstitial closed",
          "rewarded loaded", "rewarded closed"}},
        {"--ads fail", {"initialized", "interstitial failed: No fill."}},
    };
    std::string dir = testsupport::TempDir("ads-switch");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // "--report -" sends the report to standard output, which is parsed as JSON below.
        auto r = testsupport::RunHoseplay("--headless --sample ads --frames 720 --report - " +
                                          c.args + " --data-dir " + dir);
        // Stops here on a failed run, because parsing output that isn't JSON would throw and hide
        // the program's own error text.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto report = nlohmann::json::parse(r.out);
        EXPECT_EQ(report["ads_sample"].get<std::vector<std::string>>(), c.expect);
    }
    // A mode it doesn't know is a bad flag like any other: status 2 and why,
    // before anything runs.
    for (const char* mode : {"maybe", "Fail", "''"}) {
        SCOPED_TRACE(mode);
        auto bad = testsupport::RunHoseplay(
            std::string("--headless --sample ads --frames 30 --report - --ads ") + mode +
            " --data-dir " + dir);
        EXPECT_EQ(bad.exitCode, 2) << bad.err;
        EXPECT_NE(bad.err.find("hoseplay: --ads needs fill, fail or no-reward"), std::string::npos)
            << bad.err;
        // No report at all, which shows that the flag was refused before the sample ran.
        EXPECT_EQ(bad.out, "");
    }
}

}  // namespace
