#pragma once
// MediationAdTest: a developer component that opens the ad network's test
// suite when its node is first enabled, and quits the app when the suite is
// closed. TestDevices are the developers' own devices, set on the component.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class MediationAdTest : public engine::Component {
  public:
    std::vector<std::string> TestDevices;

    void OnEnable() override;
    void OnDestroy() override;
    void ShowAdTestSuite();
    // Raised on the network's thread; the quit is handed to the main thread.
    void HandleAdTestSuiteDismissed();

  private:
    bool shown_ = false;
    int subscription_ = 0;
};

}  // namespace game
