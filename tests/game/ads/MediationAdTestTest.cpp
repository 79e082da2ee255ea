// The developer's test-suite component: opens the suite, quits when it closes.
#include "game/ads/MediationAdTest.h"

#include <gtest/gtest.h>

#include "game/ads/AdsTestSupport.h"

namespace {

// Follows the component through one life: enabling its node opens the test suite, closing the
// suite requests a quit, and enabling it again does nothing. The quit flag is global, so it is
// reset before and after use.
TEST(MediationAdTestTest, OpensTheSuiteOnceAndQuitsWhenItIsDismissed) {
    adstest::AdsWorld w;
    engine::Application::ResetQuit();
    auto* node = w.scene->CreateRoot("MediationAdTest");
    // Keeps the component from being enabled before its device list is filled in.
    node->SetActive(false);
    auto* test = node->AddComponent<game::MediationAdTest>();
    test->TestDevices = {"device-a", "device-b"};
    node->SetActive(true);
    w.Frames(2);
    EXPECT_EQ(engine::ads::MobileAds::FullScreenAdKind(), "test-suite");
    EXPECT_TRUE(engine::ads::MobileAds::PressClose());
    w.Frames(2);
    EXPECT_FALSE(engine::ads::MobileAds::FullScreenAdShowing());
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::Application::ResetQuit();
    node->SetActive(false);
    node->SetActive(true);
    w.Frames(1);
    EXPECT_FALSE(engine::ads::MobileAds::FullScreenAdShowing()) << "only the first enable opens it";
}

}  // namespace
