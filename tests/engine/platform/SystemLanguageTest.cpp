// The system language from the locale variables, and the override.
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/platform/AppInfo.h"

using namespace engine;

namespace {

// Checks the language read from the process environment, then an override that beats it. The
// environment is shared by the whole test process, so the fixture saves and unsets the four
// variables before the test and puts them back afterwards. The language test then applies each row
// of its table to a cleared environment and compares the result. The last test stands apart from
// the fixture and checks the identity strings of the application.
class PlatformSystemLanguageTest : public testing::Test {
  protected:
    // Index i here pairs with saved[i], so SetUp and TearDown must walk the array in the same
    // order.
    static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    void SetUp() override {
        for (const char* v : kVars) {
            const char* value = std::getenv(v);
            // nullopt keeps "unset" apart from "set to an empty string", so TearDown can unset the
            // first and restore the second.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(v);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                ::setenv(kVars[i], saved[i]->c_str(), 1);
            else
                ::unsetenv(kVars[i]);
        }
        // The override lives outside the environment, so restoring the variables alone would leave
        // it in force for later tests.
        ResetSystemLanguageOverride();
    }
    std::vector<std::optional<std::string>> saved;
};

TEST_F(PlatformSystemLanguageTest, JapaneseForJaLocalesByPrecedence) {
    struct Case {
        const char *language, *lcAll, *lang;
        SystemLanguage want;
    };
    // LANGUAGE wins over LC_ALL, and LC_ALL over LANG: "en" with LC_ALL ja_JP gives English.
    // LC_MESSAGES has no row and stays unset from SetUp.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, SystemLanguage::English},
        {nullptr, nullptr, "ja_JP.UTF-8", SystemLanguage::Japanese},
        {nullptr, nullptr, "en_US.UTF-8", SystemLanguage::English},
        {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", SystemLanguage::Japanese},
        {"en", "ja_JP.UTF-8", nullptr, SystemLanguage::English},
        {"ja:en", nullptr, "C", SystemLanguage::Japanese},
        {"", nullptr, "ja", SystemLanguage::Japanese},  // an empty variable is skipped
        {nullptr, nullptr, "C.UTF-8", SystemLanguage::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + (c.lcAll ? c.lcAll : "-") +
                     " " + (c.lang ? c.lang : "-"));
        // A null column unsets the variable, so a value from the row before can't leak into this
        // one.
        auto set = [](const char* name, const char* value) {
            if (value)
                ::setenv(name, value, 1);
            else
                ::unsetenv(name);
        };
        set("LANGUAGE", c.language);
        set("LC_ALL", c.lcAll);
        set("LANG", c.lang);
        EXPECT_EQ(GetSystemLanguage(), c.want);
    }
    ::setenv("LANG", "en_US.UTF-8", 1);
    // LANG is English at this point, so a Japanese answer can come only from the override.
    SetSystemLanguageOverride(SystemLanguage::Japanese);
    EXPECT_EQ(GetSystemLanguage(), SystemLanguage::Japanese);
    ResetSystemLanguageOverride();
    EXPECT_EQ(GetSystemLanguage(), SystemLanguage::English);
}

TEST(PlatformAppInfoTest, IdentityTheStoreAndReportsUse) {
    EXPECT_EQ(AppInfo::Identifier(), "com.hoseplay.game");
    EXPECT_EQ(AppInfo::Version(), "1.0.5");
    EXPECT_FALSE(AppInfo::OperatingSystem().empty());
}

}  // namespace
