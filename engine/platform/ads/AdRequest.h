#pragma once
// AdRequest: what one load asks of the ad network. Built with AdRequestBuilder,
// as the mobile SDKs do; the stand-in network records it but fills the same way
// whatever it says.
#include <string>
#include <utility>
#include <vector>

namespace engine::ads {

struct AdRequest {
    bool tagForChildDirectedTreatment = false;
    std::vector<std::string> testDevices;
};

class AdRequestBuilder {
  public:
    AdRequestBuilder& TagForChildDirectedTreatment(bool tag) {
        request_.tagForChildDirectedTreatment = tag;
        return *this;
    }
    AdRequestBuilder& AddTestDevice(std::string deviceId) {
        request_.testDevices.push_back(std::move(deviceId));
        return *this;
    }
    AdRequest Build() const { return request_; }

  private:
    AdRequest request_;
};

}  // namespace engine::ads
