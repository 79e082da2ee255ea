#include "game/net/SocialSdkHelper.h"

#include "engine/platform/social/SocialSdk.h"

namespace game {

void SocialSdkHelper::Init() {
    engine::SocialSdk::Init([] { OnInitComplete(); }, [](bool shown) { OnHideGame(shown); });
}

void SocialSdkHelper::Login() {
    if (!engine::SocialSdk::IsInitialized() || !engine::SocialSdk::IsLoggedIn()) return;
    engine::SocialSdk::LogInWithReadPermissions(
        {"public_profile", "email", "user_friends"},
        [](const engine::SocialLoginResult& r) { HandleResult(r); });
}

void SocialSdkHelper::OnInitComplete() {}

void SocialSdkHelper::OnHideGame(bool) {}

void SocialSdkHelper::HandleResult(const engine::SocialLoginResult& result) {
    // The result is looked at and nothing is done with it: the game has no
    // use for a login yet.
    (void)result.error;
    (void)result.cancelled;
    (void)result.rawResult;
}

}  // namespace game
