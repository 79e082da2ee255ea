/*
 * Reads the ad ids from a JSON file into a struct of strings. Load passes the whole text to Parse;
 * an unreadable file or text that is not a JSON object is logged and leaves the defaults.
 */
#include "game/ads/AppAdConfig.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace game {

bool AppAdConfig::Parse(const std::string& text, AppAdConfig& out) {
    // Reset first, so no value from an earlier parse survives.
    out = AppAdConfig{};
    // With exceptions turned off by the last argument, malformed text comes back as a discarded
    // value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("AppAdConfig: the ad settings are not a JSON object");
        return false;
    }
    auto field = [&](const char* key, std::string& to) {
        // A missing key or a non-string value leaves the default, without a log line.
        if (auto it = j.find(key); it != j.end() && it->is_string()) to = it->get<std::string>();
    };
    field("app_id_test", out.app_id_test);
    field("app_id_release", out.app_id_release);
    field("rewarded", out.rewarded);
    field("interstitial", out.interstitial);
    field("banner", out.banner);
    return true;
}

AppAdConfig AppAdConfig::Load() {
    AppAdConfig config;
    std::string path = engine::AssetPath("config/ads.json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("AppAdConfig: can't read the ad settings " + path);
        return config;
    }
    std::stringstream text;
    text << in.rdbuf();
    Parse(text.str(), config);
    return config;
}

}  // namespace game
