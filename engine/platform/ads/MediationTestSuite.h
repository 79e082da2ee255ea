#pragma once
// MediationTestSuite: the ad network's developer screen that lists the ad
// units and lets a developer try them. The stand-in shows a full-screen panel
// with the network's test units and the request's test devices; closing it
// raises OnDismissed on the network's thread.
#include "engine/platform/ads/AdEvent.h"
#include "engine/platform/ads/AdRequest.h"

namespace engine::ads {

class MediationTestSuite {
  public:
    static void SetAdRequest(const AdRequest& request);
    static void Show();
    static AdEvent<>& OnDismissed();
};

}  // namespace engine::ads
