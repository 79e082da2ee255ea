#pragma once
// Reward: what a rewarded ad pays, as the ad unit is set up on the network's side.
#include <string>

namespace engine::ads {

struct Reward {
    std::string type = "coins";
    double amount = 10;
};

}  // namespace engine::ads
