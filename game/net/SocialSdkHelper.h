#pragma once
// SocialSdkHelper: the game's door to the social/attribution SDK. Init once
// at start. Login asks for the read permissions "public_profile", "email" and
// "user_friends", and only when the SDK is initialised and a user is logged
// in already; otherwise it returns at once (no Part of the game calls it).
namespace engine {
struct SocialLoginResult;
}

namespace game {

class SocialSdkHelper {
  public:
    static void Init();
    static void Login();
    static void OnInitComplete();
    static void OnHideGame(bool isGameShown);
    static void HandleResult(const engine::SocialLoginResult& result);
};

}  // namespace game
