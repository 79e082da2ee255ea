#pragma once
// The build's own version constants. VERSION is what start-up compares with
// the settings' version_android.
namespace game {

struct ReleaseVersion {
    static constexpr const char* VERSION = "1.0.5";
    static constexpr int BUNDLE_VERSION_CODE = 8;
    static constexpr int IOS_BUILD_NUMBER = 8;
};

}  // namespace game
