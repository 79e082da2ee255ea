/*
 * Answers initialisation and login requests through callbacks posted to the main thread, so
 * neither callback runs inside the call that asked for it. The initialised flag turns true only
 * when the posted completion runs.
 */
#include "engine/platform/social/SocialSdk.h"

#include <atomic>

#include "engine/core/MainThread.h"

namespace engine {
namespace {

std::atomic<bool> gInitialized{false};
std::atomic<int> gGeneration{0};  // Reset retires completions still queued

}  // namespace

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    int generation = gGeneration;
    MainThread::Post([generation, onInitComplete = std::move(onInitComplete)] {
        // The generation was captured at Init: if that was 0 and Reset has since made it 1, this
        // completion neither sets the flag nor calls back.
        if (generation != gGeneration) return;
        gInitialized = true;
        if (onInitComplete) onInitComplete();
    });
}

bool SocialSdk::IsInitialized() {
    return gInitialized;
}
bool SocialSdk::IsLoggedIn() {
    return false;
}

void SocialSdk::LogInWithReadPermissions(const std::vector<std::string>&,
                                         std::function<void(const SocialLoginResult&)> callback) {
    MainThread::Post([callback = std::move(callback)] {
        SocialLoginResult result;
        result.cancelled = true;
        result.error = "there is no login on this platform";
        if (callback) callback(result);
    });
}

void SocialSdk::Reset() {
    gInitialized = false;
    ++gGeneration;
}

}  // namespace engine
