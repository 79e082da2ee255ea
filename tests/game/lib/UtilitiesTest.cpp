// The text and time utilities: the cases a screen meets.
#include <gtest/gtest.h>

#include <locale>

#include "game/lib/DateTimeUtil.h"
#include "game/lib/StringUtil.h"

using game::DateTimeUtil;
using game::StringUtil;

TEST(StringUtilTest, TextHelpers) {
    EXPECT_TRUE(StringUtil::IsNullOrEmptyOrWhiteSpace(""));
    EXPECT_TRUE(StringUtil::IsNullOrEmptyOrWhiteSpace(" \t\n"));
    EXPECT_FALSE(StringUtil::IsNullOrEmptyOrWhiteSpace(" a "));
    EXPECT_EQ(StringUtil::AppendLine("  ", "b"), "b");
    EXPECT_EQ(StringUtil::AppendLine("a", ""), "a");
    EXPECT_EQ(StringUtil::AppendLine("a", "b"), "a\nb");
    EXPECT_EQ(StringUtil::Color("hit", engine::Color(1, 0, 0)), "<color=#ff0000>hit</color>");
    EXPECT_EQ(StringUtil::Resize("x", 11), "<size=11>x</size>");
    EXPECT_EQ(StringUtil::Bold(StringUtil::Italic("x")), "<b><i>x</i></b>");
    EXPECT_EQ(StringUtil::RemoveReturnCode("a\r\nb\nc"), "abc");
}

TEST(StringUtilTest, DigitsAreGroupedByCommasWhateverTheLocale) {
    struct Case {
        long long value;
        const char* text;
    };
    // A locale that groups differently must not leak in.
    struct Dots : std::numpunct<char> {
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\2"; }
    };
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Dots));
    for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
                   Case{-1234567, "-1,234,567"}})
        EXPECT_EQ(StringUtil::NumberSeparater(c.value), c.text);
    std::locale::global(before);
}

TEST(StringUtilTest, EachNGWordOccurrenceBecomesOneStar) {
    StringUtil::SetNGWords({"bad", "", "oo"});
    EXPECT_EQ(StringUtil::ReplaceNGWord("bad badge, food"), "* *ge, f*d");
    StringUtil::SetNGWords({});
    EXPECT_EQ(StringUtil::ReplaceNGWord("bad"), "bad");
}

TEST(DateTimeUtilTest, UnixTimeAndJapanTime) {
    const auto t = DateTimeUtil::UtcDateTimeFromUnixTime(1700000000);
    EXPECT_EQ(DateTimeUtil::ToString(t), "2023-11-14 22:13:20");
    EXPECT_EQ(DateTimeUtil::ToString(DateTimeUtil::UtcToJstTime(t)), "2023-11-15 07:13:20");
    EXPECT_EQ(DateTimeUtil::JstToUtcTime(DateTimeUtil::JstDateTimeFromUnixTime(5)),
              DateTimeUtil::UtcDateTimeFromUnixTime(5));
    EXPECT_EQ(DateTimeUtil::ToUnixTime(DateTimeUtil::UtcDateTimeFromUnixTimeMs(1999)), 1);
    EXPECT_EQ(DateTimeUtil::ToUnixMicroSec(DateTimeUtil::UtcDateTimeFromUnixTimeMs(1999)), 1999000);
    EXPECT_EQ(DateTimeUtil::ToString(DateTimeUtil::UtcDateTimeFromUnixTime(0)),
              "1970-01-01 00:00:00");
}
