#pragma once
// The kinds of ad the game shows. The settings document decides which
// full-screen ad follows a stage, and the ad manager shows them, so the type
// sits here with the data, below the ad manager.
namespace game {

enum class AD_TYPE { None = 0, Banner = 1, Interstitial = 2, Reword = 3 };

}  // namespace game
