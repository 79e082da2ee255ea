// The review requester: straight to the store page, or through the adapter.
#include "game/ads/AppReviewRequester.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/UrlOpener.h"

using game::AppReviewRequester;

namespace {

// Checks the two ways a review request can reach the store page. FakeLayer keeps the confirm
// action instead of running it, so a test decides when the player says yes, and UrlOpener's list
// of opened pages shows the outcome. The requester is one shared instance, which the fixture
// destroys before and after each test.
struct FakeLayer : engine::Component, game::IAppReviewRequesterAdapter {
    std::function<void()> onConfirm;
    int shown = 0;
    void ShowReviewConfirm(std::function<void()> c) override {
        onConfirm = std::move(c);
        ++shown;
    }
};

class AppReviewRequesterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::SetHeadless(true);
        engine::UrlOpener::ClearOpened();
        // An instance left over from earlier could still hold that test's adapter.
        AppReviewRequester::DestroyInstance();
    }
    void TearDown() override { AppReviewRequester::DestroyInstance(); }
};

TEST_F(AppReviewRequesterTest, WithoutConfirmOpensTheStorePageAtOnce) {
    // With true as the first argument no question is asked; the tests below pass false to go
    // through the adapter.
    AppReviewRequester::Insntace()->Request(true, false);
    ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::Opened()[0], "market://details?id=com.hoseplay.game");
}

TEST_F(AppReviewRequesterTest, TheAdapterAsksFirstAndOnlyYesOpensThePage) {
    engine::Scene scene("review");
    auto* layer = scene.CreateRoot("LayerReview")->AddComponent<FakeLayer>();
    AppReviewRequester* r = AppReviewRequester::Insntace();
    EXPECT_EQ(r, AppReviewRequester::Insntace()) << "one instance";
    r->SetAdapter(layer);
    r->Request(false, true);
    EXPECT_EQ(layer->shown, 1);
    // Asking alone opens nothing; the page opens only when the stored action runs.
    EXPECT_TRUE(engine::UrlOpener::Opened().empty());
    layer->onConfirm();
    EXPECT_EQ(engine::UrlOpener::Opened().size(), 1u);

    // A later request asks again: the once-only rule is the caller's.
    r->Request(false, false);
    EXPECT_EQ(layer->shown, 2);
}

TEST_F(AppReviewRequesterTest, WithNoAdapterOrAGoneOneNothingHappens) {
    AppReviewRequester* r = AppReviewRequester::Insntace();
    r->Request(false, false);
    {
        engine::Scene scene("review");
        r->SetAdapter(scene.CreateRoot("LayerReview")->AddComponent<FakeLayer>());
    }
    // The layer died with its scene, and the requester reports null instead of a stale pointer. It
    // does not keep its adapter alive.
    EXPECT_EQ(r->Adapter(), nullptr);
    r->Request(false, false);
    EXPECT_TRUE(engine::UrlOpener::Opened().empty());
}

}  // namespace
