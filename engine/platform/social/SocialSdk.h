#pragma once
// SocialSdk: the stand-in for the social/attribution SDK. Initialisation
// completes on the main thread during the next frame (MainThread), as the
// SDK's callbacks do. There is no login UI on this platform: a login request
// answers, also on the next frame, that it was cancelled.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct SocialLoginResult {
    std::string error;
    bool cancelled = false;
    std::string rawResult;
};

class SocialSdk {
  public:
    // onHideGame(isGameShown) would run when the SDK's own screens cover or
    // uncover the game; this platform has none, so it is never called.
    static void Init(std::function<void()> onInitComplete,
                     std::function<void(bool isGameShown)> onHideGame);
    static bool IsInitialized();
    static bool IsLoggedIn();
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const SocialLoginResult&)> callback);
    static void Reset();  // tests
};

}  // namespace engine
