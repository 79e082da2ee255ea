/*
 * Resolves the base URL anew on each call, trying the next source only while the string is still
 * empty.
 */
#include "game/data/SettingHost.h"

#include <cstdlib>

#include "engine/app/CommandLine.h"
#include "engine/platform/Assets.h"
#include "engine/web/Url.h"

namespace game {

void SettingHost::AddCommandLineOptions() {
    engine::CommandLine::AddOption(
        "settings-host", "URL",
        "where the settings and banner documents are (default: the bundled assets/host/; "
        "also HOSEPLAY_SETTINGS_HOST)",
        "");
}

std::string SettingHost::HostUrl() {
    std::string host = engine::CommandLine::Current().Value("settings-host");
    if (host.empty()) {
        // getenv returns null for an unset variable, which a std::string must not be assigned. A
        // variable set to "" falls through to the bundled host.
        if (const char* env = std::getenv("HOSEPLAY_SETTINGS_HOST")) host = env;
    }
    if (host.empty()) host = engine::Url::FromPath(engine::AssetPath("host"));
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    return host;
}

}  // namespace game
