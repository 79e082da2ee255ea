#pragma once
// AppReviewConfig: the app's numeric store id on the other mobile platform.
// Start-up replaces the built-in default with the settings' iosAppleId.
// Nothing on this platform's path reads it.
#include <string>

namespace game {

class AppReviewConfig {
  public:
    static std::string& iOSAppleStoreId() {
        static std::string id = "1500000000";
        return id;
    }
};

}  // namespace game
