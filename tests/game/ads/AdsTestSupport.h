#pragma once
// A scene with "SystemCore" and its ad manager, driven frame by frame as the
// frame loop does it (input, main-thread queue with the ad network's tick,
// Update), headless so full-screen ads close by themselves.
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/ads/MobileAds.h"
#include "engine/platform/consent/TrackingConsent.h"
#include "game/ads/AppAdManager.h"
#include "support/SceneFrame.h"

namespace adstest {

using Result = game::AppAdManager::SHOW_RESULT;

inline game::AppAdConfig ReleaseConfig() {
    game::AppAdConfig c;
    c.app_id_test = "app-test";
    c.app_id_release = "app-release";
    c.rewarded = "release/rewarded";
    c.interstitial = "release/interstitial";
    c.banner = "release/banner";
    return c;
}

struct AdsWorld {
    std::unique_ptr<engine::Scene> scene;
    game::AppAdManager* manager = nullptr;

    AdsWorld() {
        engine::MainThread::Clear();
        engine::ads::MobileAds::Reset();
        engine::TrackingConsent::SetStatusText("authorized");
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Application::SetHeadless(true);
        engine::Screen::SetSize(540, 960);
        scene = std::make_unique<engine::Scene>("ads-test");
        manager = scene->CreateRoot("SystemCore")->AddComponent<game::AppAdManager>();
        manager->SetAdConfig(ReleaseConfig());
    }
    ~AdsWorld() {
        scene.reset();
        engine::ads::MobileAds::Reset();
        engine::MainThread::Clear();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            testsupport::RunPostedWorkAndFrame(*scene);
        }
    }
    static int FramesFor(double seconds) { return int(seconds * 60.0 + 0.5); }
    void InitAndWait(const std::string& mode = "test") {
        manager->Init(mode);
        for (int i = 0; i < 120 && !manager->IsInitCompleted(); ++i) Frames();
    }
    // Enough frames for a load, a full rewarded show and its close.
    void FramesForAWholeAd() {
        auto t = engine::ads::MobileAds::Timings();
        Frames(FramesFor(t.loadSeconds + t.rewardedCountdown + t.headlessCloseDelay) + 10);
    }
};

// Records what a result receiver gets, and on which thread.
struct Receiver {
    std::vector<Result> results;
    std::vector<std::string> messages;
    std::vector<std::thread::id> threads;
    game::AppAdManager::FinishCallback Get() {
        return [this](Result r, const std::string& m) {
            results.push_back(r);
            messages.push_back(m);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

}  // namespace adstest
