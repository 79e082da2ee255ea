/*
 * Opens the test panel by filling the core's single full-screen show slot directly, with no load
 * and no ad object. The request and the dismissed event live in one static state shared by the
 * whole process.
 */
#include "engine/platform/ads/MediationTestSuite.h"

#include "engine/core/Log.h"
#include "engine/platform/ads/detail/AdNetworkCore.h"

namespace engine::ads {

using detail::Core;

namespace {

struct SuiteState {
    AdRequest request;
    AdEvent<> dismissed;
};

SuiteState& Suite() {
    static SuiteState state;
    return state;
}

}  // namespace

void MediationTestSuite::SetAdRequest(const AdRequest& request) {
    Suite().request = request;
}

AdEvent<>& MediationTestSuite::OnDismissed() {
    return Suite().dismissed;
}

void MediationTestSuite::Show() {
    Core& core = Core::Get();
    core.EnsureRunning();
    std::lock_guard lock(core.mutex);
    if (core.show.kind != detail::ShowKind::None) {
        Log::Warning("ads: the test suite can't open over a full-screen ad");
        return;
    }
    core.show = detail::Show{};
    core.show.kind = detail::ShowKind::TestSuite;
    // A headless run closes the panel at this countdown plus headlessCloseDelay; CloseOffered
    // allows closing it at once.
    core.show.countdown = core.timings.interstitialCountdown;
    std::string detail = std::string(MobileAds::kTestBannerUnit) + "\n" +
                         MobileAds::kTestInterstitialUnit + "\n" + MobileAds::kTestRewardedUnit +
                         "\ntest devices: " + std::to_string(Suite().request.testDevices.size());
    core.show.detail = detail;
    // The pump calls this after clearing the slot and releasing the mutex, so a handler may call
    // Show again.
    core.show.raiseClosed = [] { Suite().dismissed.Raise(); };
}

}  // namespace engine::ads
