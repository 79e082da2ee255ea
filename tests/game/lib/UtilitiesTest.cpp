// The text and time utilities: the cases a screen meets.
#include <gtest/gtest.h>

#include <list>
#include <locale>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Log.h"

#include "game/lib/DateTimeUtil.h"
#include "game/lib/StringUtil.h"

using game::DateTimeUtil;
using game::StringUtil;

TEST(StringUtilTest, TextHelpers) {
    EXPECT_TRUE(StringUtil::IsNullOrEmptyOrWhiteSpace(""));
    EXPECT_TRUE(StringUtil::IsNullOrEmptyOrWhiteSpace(" \t\n"));
    EXPECT_FALSE(StringUtil::IsNullOrEmptyOrWhiteSpace(" a "));
    // A blank side counts as no text and is dropped, so the line break appears only between two
    // real texts.
    EXPECT_EQ(StringUtil::AppendLine("  ", "b"), "b");
    EXPECT_EQ(StringUtil::AppendLine("a", ""), "a");
    EXPECT_EQ(StringUtil::AppendLine("a", "b"), "a\nb");
    // Each channel becomes two lowercase hex digits, 1 giving ff and 0 giving 00, and alpha is not
    // written.
    EXPECT_EQ(StringUtil::Color("hit", engine::Color(1, 0, 0)), "<color=#ff0000>hit</color>");
    EXPECT_EQ(StringUtil::Resize("x", 11), "<size=11>x</size>");
    EXPECT_EQ(StringUtil::Bold(StringUtil::Italic("x")), "<b><i>x</i></b>");
    // Both '\r' and '\n' are removed with nothing put in their place, so the lines run together.
    EXPECT_EQ(StringUtil::RemoveReturnCode("a\r\nb\nc"), "abc");
}

TEST(StringUtilTest, ColourShortcutsAndSizes) {
    EXPECT_EQ(StringUtil::Red("a"), "<color=#ff0000>a</color>");
    // This yellow is ffeb04, not the pure ffff00.
    EXPECT_EQ(StringUtil::Yellow("a"), "<color=#ffeb04>a</color>");
    EXPECT_EQ(StringUtil::Aqua("a"), "<color=#00ffff>a</color>");
    EXPECT_EQ(StringUtil::Medium("a"), "<size=11>a</size>");
    EXPECT_EQ(StringUtil::Small("a"), "<size=9>a</size>");
    EXPECT_EQ(StringUtil::Large("a"), "<size=16>a</size>");
}

TEST(StringUtilTest, HtmlColoursParseAndBadOnesWarnAndGiveClear) {
    struct Case {
        const char* text;
        engine::Color color;
        bool warns;
    };
    const engine::Color clear = engine::Color::Clear();
    int warnings = 0;
    // Counts only warnings that begin with the colour message, so other log output can't disturb
    // the result.
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Warning && m.starts_with("Unknown color code... "))
            warnings++;
    });
    // Three or four digits are doubled, so "#f008" has alpha 0x88 = 136. "#ff80" is therefore read
    // as ff, ff, 88, 00 and not as a six-digit colour cut short. Five digits fit no form. Empty
    // text gives clear without a warning, while an unknown name or a missing '#' does warn.
    for (Case c :
         {Case{"#ff8000", {1, 128 / 255.0f, 0, 1}, false},
          Case{"#FF800080", {1, 128 / 255.0f, 0, 128 / 255.0f}, false},
          Case{"#f00", {1, 0, 0, 1}, false}, Case{"#f008", {1, 0, 0, 136 / 255.0f}, false},
          Case{"Teal", engine::ColorFromHex(0x008080), false}, Case{"", clear, false},
          Case{"#ff80", {1, 1, 136 / 255.0f, 0}, false}, Case{"#12345", clear, true},
          Case{"#gg0000", clear, true}, Case{"ff0000", clear, true}, Case{"nope", clear, true}}) {
        SCOPED_TRACE(c.text);
        warnings = 0;
        EXPECT_EQ(StringUtil::ToColor(c.text), c.color);
        EXPECT_EQ(warnings, c.warns ? 1 : 0);
    }
    // The listener refers to the local counter, so it has to go before the test returns.
    engine::Log::RemoveListener(listener);
}

TEST(StringUtilTest, CollectionsShowEachElementInBraces) {
    const std::vector<int> numbers{1, 23456};
    const std::vector<std::string> none;
    const std::list<const char*> words{"a", nullptr};
    // Filled with push_back because an initializer list copies its elements, and a unique_ptr
    // can't be copied.
    std::vector<std::unique_ptr<int>> boxes;
    boxes.push_back(std::make_unique<int>(7));
    boxes.push_back(nullptr);
    const std::vector<std::optional<std::string>> maybe{"x", std::nullopt};
    // A comma follows each element, the last one included, and numbers are not grouped here: 23456
    // stays as it is. Pointers and optionals show what they hold, and an empty one leaves bare
    // braces.
    EXPECT_EQ(StringUtil::CollectionsToString(&numbers), "{{1},{23456},}");
    EXPECT_EQ(StringUtil::CollectionsToString(&none), "{}");
    EXPECT_EQ(StringUtil::CollectionsToString<std::vector<int>>(nullptr), "NULL");
    EXPECT_EQ(StringUtil::CollectionsToString(&words), "{{a},{},}");
    EXPECT_EQ(StringUtil::CollectionsToString(&boxes), "{{7},{},}");
    EXPECT_EQ(StringUtil::CollectionsToString(&maybe), "{{x},{},}");
}

TEST(StringUtilTest, DigitsAreGroupedByCommasWhateverTheLocale) {
    struct Case {
        long long value;
        const char* text;
    };
    // A locale that groups differently must not leak in.
    struct Dots : std::numpunct<char> {
        char do_thousands_sep() const override { return '.'; }
        // The string is one character of value 2, meaning groups of two digits. If this locale
        // leaked in, 1000 would come out as "10.00".
        std::string do_grouping() const override { return "\2"; }
    };
    // The new locale takes over the facet and deletes it, so no delete is needed here. The call
    // returns the former global locale, which is put back at the end because the setting holds for
    // the whole process.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Dots));
    for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
                   Case{-1234567, "-1,234,567"}})
        EXPECT_EQ(StringUtil::NumberSeparater(c.value), c.text);
    std::locale::global(before);
}

TEST(StringUtilTest, EachNGWordOccurrenceBecomesOneStar) {
    // A match becomes one star whatever its length, also inside a longer word: "badge" gives "*ge"
    // and "food" gives "f*d". The empty entry must be skipped, since an empty text would match
    // everywhere.
    StringUtil::SetNGWords({"bad", "", "oo"});
    EXPECT_EQ(StringUtil::ReplaceNGWord("bad badge, food"), "* *ge, f*d");
    // The word list is shared by later calls, so it is emptied again, after which text passes
    // unchanged.
    StringUtil::SetNGWords({});
    EXPECT_EQ(StringUtil::ReplaceNGWord("bad"), "bad");
}

TEST(DateTimeUtilTest, UnixTimeAndJapanTime) {
    // Japan is nine hours ahead, so 22:13:20 passes midnight and lands on the next date at
    // 07:13:20.
    const auto t = DateTimeUtil::UtcDateTimeFromUnixTime(1700000000);
    EXPECT_EQ(DateTimeUtil::ToString(t), "2023-11-14 22:13:20");
    EXPECT_EQ(DateTimeUtil::ToString(DateTimeUtil::UtcToJstTime(t)), "2023-11-15 07:13:20");
    EXPECT_EQ(DateTimeUtil::JstToUtcTime(DateTimeUtil::JstDateTimeFromUnixTime(5)),
              DateTimeUtil::UtcDateTimeFromUnixTime(5));
    // Whole seconds are cut off, not rounded: 1999 ms gives 1. The time point itself keeps the
    // milliseconds, as the 1999000 microseconds show.
    EXPECT_EQ(DateTimeUtil::ToUnixTime(DateTimeUtil::UtcDateTimeFromUnixTimeMs(1999)), 1);
    EXPECT_EQ(DateTimeUtil::ToUnixMicroSec(DateTimeUtil::UtcDateTimeFromUnixTimeMs(1999)), 1999000);
    EXPECT_EQ(DateTimeUtil::ToString(DateTimeUtil::UtcDateTimeFromUnixTime(0)),
              "1970-01-01 00:00:00");
}
