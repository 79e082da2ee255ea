// The URL opener: which URLs may open, and what a headless run does with them.
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "support/AppStateTest.h"

using namespace engine;

namespace {

using PlatformUrlOpenerTest = testsupport::AppStateTest;

// Runs a table of URLs through the allow check, then opens three URLs headless and compares the
// return values, the list of opened URLs and the captured log lines. The opened list and the log
// listeners outlive a single call, so the second test clears the list at both ends and removes its
// listener.
TEST_F(PlatformUrlOpenerTest, OnlyWebAndStoreUrlsAreAllowed) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The scheme matches in either case, but it needs "//" and something after it. A space, a line
    // break, a leading dash or a length above 3000 characters is enough to refuse an otherwise
    // good https URL.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.hoseplay.game", true},
        {"http://example.com/", true},
        {"HTTPS://example.com/", true},
        {"market://details?id=com.hoseplay.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"tel:123", false},
        {"https://", false},
        {"https:example.com", false},
        {"/usr/bin/xterm", false},
        {"https://a.example/ b", false},
        {"https://a.example/\n--x", false},
        {"-https://a.example/", false},
        {"", false},
        {"https://a.example/" + std::string(3000, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed);
    }
}

TEST_F(PlatformUrlOpenerTest, HeadlessRunsLogWhatWouldOpenAndRefusalsAreLogged) {
    Application::SetHeadless(true);
    UrlOpener::ClearOpened();
    std::vector<std::pair<LogLevel, std::string>> lines;
    // The listener holds a reference to the local lines vector, so it has to be removed before the
    // test returns.
    int id = Log::AddListener(
        [&](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });

    EXPECT_TRUE(UrlOpener::Open("market://details?id=com.hoseplay.game"));
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    // Allowed, yet its log line must not carry a bidirectional override raw.
    EXPECT_TRUE(UrlOpener::Open("https://example.com/\xe2\x80\xaegnp.exe"));

    Log::RemoveListener(id);
    EXPECT_EQ(UrlOpener::Opened(),
              (std::vector<std::string>{"market://details?id=com.hoseplay.game",
                                        "https://example.com/\xe2\x80\xaegnp.exe"}));
    // An assertion that stops the test, because the checks below index the three lines.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, LogLevel::Log);
    EXPECT_NE(lines[0].second.find("market://details?id=com.hoseplay.game"), std::string::npos);
    EXPECT_EQ(lines[1].first, LogLevel::Warning);
    EXPECT_NE(lines[1].second.find("refused"), std::string::npos);
    EXPECT_NE(lines[2].second.find("https://example.com/\\u{202e}gnp.exe"), std::string::npos)
        << lines[2].second;
    UrlOpener::ClearOpened();
}

}  // namespace
