#pragma once
// SettingHost: where the settings and banner documents come from. The host is,
// in order of precedence, the --settings-host URL, the environment variable
// HOSEPLAY_SETTINGS_HOST, or the settings host bundled in assets/host/ as a
// file:// URL, so a fresh machine boots offline. The documents are the host
// followed by "/hoseplay/setting_104.json" and "/hoseplay/banner_setting.json".
#include <string>

namespace game {

class SettingHost {
  public:
    // Adds --settings-host URL to the command line; call before the engine parses it.
    static void AddCommandLineOptions();
    // The host URL without a trailing "/".
    static std::string HostUrl();
    static std::string SettingUrl() { return HostUrl() + "/hoseplay/setting_104.json"; }
    static std::string BannerUrl() { return HostUrl() + "/hoseplay/banner_setting.json"; }
};

}  // namespace game
