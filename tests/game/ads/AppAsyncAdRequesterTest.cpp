// The request sequencer: its start two updates after Show, its wait of 15
// updates after the first result, the merge of a reward with the close that
// follows it, and results handed over from the ad network's thread.
#include "game/ads/AppAsyncAdRequester.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "game/ads/AdsTestSupport.h"
#include "game/frame/GlobalObject.h"

using adstest::AdsWorld;
using Result = game::AppAsyncAdRequester::SHOW_RESULT;
using game::AD_TYPE;

namespace {

// Drives the request sequencer by calling Update() by hand, so its delays are counted in updates
// and not in seconds. Show() takes the callback made by Answers, which records each answer it
// gets. ResultAd() then feeds in results, mostly from a second thread, and further updates bring
// the merged answer out. QuietWorld supplies a manager that accepts a task without running it; the
// last test uses an AdsWorld whose frames do run, so a simulated ad produces the results.
struct Answers {
    std::vector<Result> results;
    std::vector<std::string> messages;
    bool gotFailAction = false;
    // The returned callback captures this object's address, so the Answers must stay where it is
    // until the answer has come.
    game::AppAsyncAdRequester::AdTask Get() {
        return [this](Result r, const std::string& m, const std::function<void()>& fail) {
            results.push_back(r);
            messages.push_back(m);
            // Only notes whether a fail action was handed over; the action itself is not run.
            gotFailAction = fail != nullptr;
        };
    }
};

// A world whose ad manager is findable on "SystemCore" but never ticks, so
// the test itself plays the network.
struct QuietWorld : AdsWorld {
    // The tests that use this world never advance its frames, so a task given to the manager stays
    // pending.
    QuietWorld() { manager->GetNode()->AddComponent<game::GlobalObject>(); }
};

// Posts results from a thread of its own, as the ad network does.
void PostFromAnotherThread(game::AppAsyncAdRequester& requester,
                           const std::vector<std::pair<Result, std::string>>& results) {
    std::thread network([&] {
        for (const auto& [r, m] : results) requester.ResultAd(r, m);
    });
    // Joining here means that all results are queued before the caller's next Update(), which
    // gives the count of 15 a fixed start.
    network.join();
}

}  // namespace

TEST(AppAsyncAdRequesterTest, TheAdStartsOnTheSecondUpdateAfterShow) {
    for (AD_TYPE type : {AD_TYPE::Interstitial, AD_TYPE::Reword}) {
        QuietWorld w;
        game::AppAsyncAdRequester requester;
        Answers answers;
        ASSERT_TRUE(requester.Show(type, answers.Get()));
        EXPECT_TRUE(requester.IsShowing());
        requester.Update();
        // The first update hands nothing to the manager yet; the second one does.
        EXPECT_FALSE(w.manager->HasTask());
        requester.Update();
        EXPECT_TRUE(w.manager->HasTask());
        EXPECT_TRUE(answers.results.empty());
    }
}

TEST(AppAsyncAdRequesterTest, TheAnswerComesOnTheFifteenthUpdateAfterTheFirstResult) {
    // Each row lists the results posted and the single answer expected. REWORD wins over SUCCESS
    // in either order, and messages are joined as they arrive: SUCCESS "a" followed by REWORD "b"
    // answers REWORD with "ab".
    const struct {
        std::vector<std::pair<Result, std::string>> log;
        Result answer;
        const char* message;
    } cases[] = {
        {{{Result::SUCCESS, ""}}, Result::SUCCESS, ""},
        {{{Result::FAIL, "CallbackRewarded=>No fill."}},
         Result::FAIL,
         "CallbackRewarded=>No fill."},
        {{{Result::REWORD, "10 coins"}, {Result::SUCCESS, ""}}, Result::REWORD, "10 coins"},
        {{{Result::SUCCESS, "a"}, {Result::REWORD, "b"}}, Result::REWORD, "ab"},
    };
    for (const auto& c : cases) {
        QuietWorld w;
        game::AppAsyncAdRequester requester;
        Answers answers;
        ASSERT_TRUE(requester.Show(AD_TYPE::Reword, answers.Get()));
        requester.Update();
        requester.Update();  // started
        PostFromAnotherThread(requester, c.log);
        // Updates 1 to 14 must stay silent; the one after the loop is the 15th and delivers the
        // answer.
        for (int i = 1; i < 15; ++i) {
            requester.Update();
            ASSERT_TRUE(answers.results.empty()) << "update " << i;
            EXPECT_TRUE(requester.IsShowing());
        }
        requester.Update();
        // Exactly one answer, even for the rows that post two results.
        ASSERT_EQ(answers.results, std::vector<Result>{c.answer});
        EXPECT_EQ(answers.messages[0], c.message);
        // The fail action is passed along with successful answers too.
        EXPECT_TRUE(answers.gotFailAction);
        EXPECT_FALSE(requester.IsShowing());
    }
}

TEST(AppAsyncAdRequesterTest, NoAdAnswersSuccessWithoutAnAdManager) {
    // No "SystemCore" at all: None and Banner still get their one answer.
    for (AD_TYPE type : {AD_TYPE::None, AD_TYPE::Banner}) {
        game::AppAsyncAdRequester requester;
        Answers answers;
        ASSERT_TRUE(requester.Show(type, answers.Get()));
        int updates = 0;
        // The cap of 100 turns an answer that never comes into a failed check instead of an
        // endless loop.
        while (answers.results.empty() && updates < 100) {
            requester.Update();
            ++updates;
        }
        EXPECT_EQ(updates, 2 + 15);  // started on the 2nd, answered 15 later
        EXPECT_EQ(answers.results, std::vector<Result>{Result::SUCCESS});
        EXPECT_EQ(answers.messages, std::vector<std::string>{""});
    }
}

TEST(AppAsyncAdRequesterTest, ASecondShowIsRefusedUntilTheAnswerAndALateResultIsSwallowed) {
    QuietWorld w;
    int errors = 0;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Error) ++errors;
    });
    game::AppAsyncAdRequester requester;
    Answers first, second;
    ASSERT_TRUE(requester.Show(AD_TYPE::Reword, first.Get()));
    EXPECT_FALSE(requester.Show(AD_TYPE::Interstitial, second.Get()));  // waiting to start
    requester.Update();
    requester.Update();
    requester.ResultAd(Result::REWORD, "");
    requester.Update();
    EXPECT_FALSE(requester.Show(AD_TYPE::Interstitial, second.Get()));  // collecting
    // Each refused Show() logs one error, both while waiting to start and while collecting.
    EXPECT_EQ(errors, 2);
    // One update has already run since the result, so these 14 make 15 and the answer arrives on
    // the last of them.
    for (int i = 0; i < 14; ++i) requester.Update();
    EXPECT_EQ(first.results, std::vector<Result>{Result::REWORD});

    // The close that comes after the answer keeps the requester busy for one
    // more wait, then goes without a callback.
    requester.ResultAd(Result::SUCCESS, "");
    EXPECT_TRUE(requester.IsShowing());
    for (int i = 0; i < 15; ++i) requester.Update();
    EXPECT_FALSE(requester.IsShowing());
    EXPECT_EQ(first.results.size(), 1u);
    // A refused Show() does not keep its callback for later.
    EXPECT_TRUE(second.results.empty());
    EXPECT_TRUE(requester.Show(AD_TYPE::Interstitial, second.Get()));
    engine::Log::RemoveListener(listener);
}

TEST(AppAsyncAdRequesterTest, AWatchedRewardedAdOfTheNetworkAnswersRewordOnTheMainThread) {
    AdsWorld w;
    // Makes the manager findable as in QuietWorld, but here w.Frames() runs the network as well.
    w.manager->GetNode()->AddComponent<game::GlobalObject>();
    // Initialisation must be over before the loop, because the frame budget below does not include
    // it.
    w.InitAndWait();
    game::AppAsyncAdRequester requester;
    std::vector<Result> results;
    std::thread::id answeredOn;
    ASSERT_TRUE(requester.Show(AD_TYPE::Reword,
                               [&](Result r, const std::string&, const std::function<void()>&) {
                                   results.push_back(r);
                                   // Records the thread that ran the callback, to be compared with
                                   // the test's own thread below.
                                   answeredOn = std::this_thread::get_id();
                               }));
    const auto t = engine::ads::MobileAds::Timings();
    // Covers the load, the countdown and the close. The extra 40 frames leave room for the 2
    // updates before the start and the 15 after the first result, with 23 to spare.
    const int frames =
        AdsWorld::FramesFor(t.loadSeconds + t.rewardedCountdown + t.headlessCloseDelay) + 40;
    for (int i = 0; i < frames; ++i) {
        // The world moves first, so a result delivered in this frame can be picked up by the
        // update right after it.
        w.Frames();
        requester.Update();
    }
    // The reward and the close that follows it are merged into one answer.
    EXPECT_EQ(results, std::vector<Result>{Result::REWORD});
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(engine::ads::MobileAds::RewardedShown(), 1);
}
