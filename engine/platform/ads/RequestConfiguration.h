#pragma once
// RequestConfiguration: settings the ad network applies to every request of the
// app (MobileAds::SetRequestConfiguration).
#include <string>
#include <vector>

namespace engine::ads {

enum class ChildDirectedTreatment { Unspecified, False, True };

struct RequestConfiguration {
    ChildDirectedTreatment tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
    // Devices that always get test ads ("SIMULATOR" stands for emulators).
    std::vector<std::string> testDeviceIds;
};

}  // namespace engine::ads
