#pragma once
// AppAdConfig: the app's own ad-network settings, from "config/ads.json" in
// the assets: the application ids for test and release builds and the
// release ad unit ids. Test builds use the network's public test units
// instead (engine::ads::MobileAds::kTest*). Keys mirror the file.
#include <string>

namespace game {

struct AppAdConfig {
    std::string app_id_test;
    std::string app_id_release;
    std::string rewarded;
    std::string interstitial;
    std::string banner;

    // A JSON object with the keys above; absent keys stay empty. Text that is
    // not such an object gives the empty config and false, with a log line.
    static bool Parse(const std::string& text, AppAdConfig& out);
    // Reads assets/config/ads.json (the empty config, and an error line, when
    // it can't be read).
    static AppAdConfig Load();
};

}  // namespace game
