// Where the settings come from: the bundled host by default, the environment
// variable, then the command line above both.
#include "game/data/SettingHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/CommandLine.h"

using game::SettingHost;

TEST(DataSettingHost, CommandLineOverEnvironmentOverBundledHost) {
    const engine::Options saved = engine::CommandLine::Current();
    // Comes before the Parse call below, which has to accept --settings-host.
    SettingHost::AddCommandLineOptions();
    ::unsetenv("HOSEPLAY_SETTINGS_HOST");

    // Empty options, with the variable unset above, leave the bundled host as the one source.
    engine::CommandLine::SetCurrent(engine::Options{});
    const std::string bundled = SettingHost::HostUrl();
    EXPECT_EQ(bundled.rfind("file:///", 0), 0u) << bundled;
    // "/assets/host" is 12 characters long, so this also shows that the address has no slash at
    // its end.
    EXPECT_EQ(bundled.substr(bundled.size() - 12), "/assets/host");
    EXPECT_EQ(SettingHost::SettingUrl(), bundled + "/hoseplay/setting_104.json");
    EXPECT_EQ(SettingHost::BannerUrl(), bundled + "/hoseplay/banner_setting.json");

    ::setenv("HOSEPLAY_SETTINGS_HOST", "https://env.example/", 1);
    // The variable's value ends in a slash, yet the joined address has just one there.
    EXPECT_EQ(SettingHost::SettingUrl(), "https://env.example/hoseplay/setting_104.json");

    auto parsed = engine::CommandLine::Parse({"--settings-host", "http://127.0.0.1:8080"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    engine::CommandLine::SetCurrent(parsed.options);
    // The variable is still set here, so the option is what wins.
    EXPECT_EQ(SettingHost::HostUrl(), "http://127.0.0.1:8080");

    ::unsetenv("HOSEPLAY_SETTINGS_HOST");
    engine::CommandLine::SetCurrent(saved);
}
