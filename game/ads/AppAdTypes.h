#pragma once
// What the three ad units share: the ad-id map and the request builder the ad
// manager hands them.
#include <functional>
#include <map>
#include <string>

#include "engine/platform/ads/AdRequest.h"

namespace game {

using AdSettings = std::map<std::string, std::string>;
using AdRequestBuilder = std::function<engine::ads::AdRequest()>;

}  // namespace game
