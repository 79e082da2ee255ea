/*
 * Opens the mediation test suite once and quits the app after it is dismissed. The subscription
 * lasts from the first ShowAdTestSuite until OnDestroy.
 */
#include "game/ads/MediationAdTest.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Screen.h"
#include "engine/platform/ads/MediationTestSuite.h"

namespace game {

using engine::ads::MediationTestSuite;

void MediationAdTest::OnEnable() {
    // Stays set, so enabling the node again does not reopen the suite.
    if (shown_) return;
    shown_ = true;
    ShowAdTestSuite();
}

void MediationAdTest::OnDestroy() {
    // The handler captures this, so it must be removed before the component goes; 0 means not
    // subscribed.
    if (subscription_) MediationTestSuite::OnDismissed().Remove(subscription_);
    subscription_ = 0;
}

void MediationAdTest::ShowAdTestSuite() {
    // Repeated calls keep one handler, so a dismissal is handled once.
    if (!subscription_)
        subscription_ =
            MediationTestSuite::OnDismissed().Add([this] { HandleAdTestSuiteDismissed(); });
    engine::ads::AdRequestBuilder builder;
    for (const std::string& device : TestDevices) builder.AddTestDevice(device);
    MediationTestSuite::SetAdRequest(builder.Build());
    MediationTestSuite::Show();
}

void MediationAdTest::HandleAdTestSuiteDismissed() {
    engine::Log::Info("HandleAdTestSuiteDismissed event received: quitting");
    engine::MainThread::Post([] { engine::Application::Quit(); });
}

}  // namespace game
