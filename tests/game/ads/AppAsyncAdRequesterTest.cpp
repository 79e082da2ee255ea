// One request at a time, one answer per request, on the main thread.
#include "game/ads/AppAsyncAdRequester.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using game::AppAsyncAdRequester;
using Result = AppAsyncAdRequester::SHOW_RESULT;

struct Answers {
    std::vector<Result> results;
    AppAsyncAdRequester::AdTask Get() {
        return
            [this](Result r, const std::string&, std::function<void()>) { results.push_back(r); };
    }
};

TEST(AppAsyncAdRequesterTest, NoAdAnswersSuccessAfterTheStartAndTheCollectionWait) {
    AppAsyncAdRequester requester;
    Answers answers;
    ASSERT_TRUE(requester.Show(AppAsyncAdRequester::AD_TYPE::None, answers.Get()));
    // Two updates to start, then fifteen of collection.
    for (int i = 0; i < 2 + 14; ++i) requester.Update();
    EXPECT_TRUE(answers.results.empty());
    EXPECT_TRUE(requester.IsShowing());
    requester.Update();
    EXPECT_EQ(answers.results, std::vector<Result>{Result::SUCCESS});
    EXPECT_FALSE(requester.IsShowing());
}

TEST(AppAsyncAdRequesterTest, TheAnswerIsRewordWhenAnyReportWasAndOtherwiseTheLast) {
    struct Case {
        std::vector<Result> log;
        Result answer;
    };
    const Case cases[] = {{{Result::REWORD, Result::SUCCESS}, Result::REWORD},
                          {{Result::SUCCESS}, Result::SUCCESS},
                          {{Result::FAIL}, Result::FAIL},
                          {{Result::SKIP, Result::SUCCESS}, Result::SUCCESS}};
    for (const Case& c : cases) {
        AppAsyncAdRequester requester;
        Answers answers;
        requester.Show(AppAsyncAdRequester::AD_TYPE::Reword, answers.Get());
        requester.waitFrame = -1;  // as if the ad had started
        // The network reports from its own thread, all while the ad covers the game.
        std::thread network([&] {
            for (Result r : c.log) requester.ResultAd(r, "m");
        });
        network.join();
        for (int i = 0; i < 15; ++i) requester.Update();
        EXPECT_EQ(answers.results, std::vector<Result>{c.answer});
    }
}

TEST(AppAsyncAdRequesterTest, ASecondShowDuringTheCollectionIsRefusedAndLeavesTheFirstAlone) {
    AppAsyncAdRequester requester;
    Answers first, second;
    ASSERT_TRUE(requester.Show(AppAsyncAdRequester::AD_TYPE::None, first.Get()));
    for (int i = 0; i < 5; ++i) requester.Update();
    EXPECT_FALSE(requester.Show(AppAsyncAdRequester::AD_TYPE::None, second.Get()));
    for (int i = 0; i < 15; ++i) requester.Update();
    EXPECT_EQ(first.results, std::vector<Result>{Result::SUCCESS});
    EXPECT_TRUE(second.results.empty());
}

}  // namespace
