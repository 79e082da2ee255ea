// Outside text in log lines: nothing in it may start a line, steer a terminal
// or flood the log, and readable text stays readable.
#include "engine/core/LogText.h"

#include <gtest/gtest.h>

#include <string>

using engine::PrintableForLog;

namespace {

TEST(CoreLogText, ControlsAndBrokenUtf8ReadAsEscapesAndTextIsKept) {
    const struct {
        const char* name;
        // A std::string and not a char pointer, so that the case with a NUL keeps all its four
        // bytes.
        std::string text;
        std::string printed;
    } cases[] = {
        {"plain", "orba_sky_fishing", "orba_sky_fishing"},
        {"empty", "", ""},
        {"a forged line", "x\nError: forged", "x\\nError: forged"},
        {"CR, tab", "a\rb\tc", "a\\rb\\tc"},
        {"a terminal colour", "\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"a backslash is doubled", "a\\nb", "a\\\\nb"},
        {"Japanese is kept", "\xe3\x81\xbf\xe3\x81\x9a", "\xe3\x81\xbf\xe3\x81\x9a"},
        {"an emoji is kept", "\xf0\x9f\x92\xa7", "\xf0\x9f\x92\xa7"},
        {"C1 CSI as UTF-8",
         "\xc2\x9b"
         "31m",
         "\\u{009b}31m"},
        {"a raw C1 byte",
         "\x9b"
         "31m",
         "\\x9b31m"},
        {"a line separator",
         "a\xe2\x80\xa8"
         "b",
         "a\\u{2028}b"},
        {"a bidi override",
         "\xe2\x80\xae"
         "gnp.exe",
         "\\u{202e}gnp.exe"},
        {"a cut sequence", "a\xe3\x81", "a\\xe3\\x81"},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    };
    // Backslashes are doubled so that the output is unambiguous: a typed backslash and n give two
    // backslashes, a real newline gives one.
    for (const auto& c : cases) EXPECT_EQ(PrintableForLog(c.text), c.printed) << c.name;
}

TEST(CoreLogText, LongTextIsCutBetweenCharactersAndSaysHowLongItWas) {
    const struct {
        const char* name;
        std::string text;
        // Limits the printed bytes before the "..." note, and the note gives the size of the
        // input. For "ab\ncd" with 3, "ab" takes 2 and the escape would make 4, so the cut comes
        // before it. In the same way a three-byte character after "a" is left out whole.
        size_t max;
        std::string printed;
    } cases[] = {
        {"fits exactly", "abcd", 4, "abcd"},
        {"one over", "abcde", 4, "abcd... (5 bytes)"},
        {"not inside an escape", "ab\ncd", 3, "ab... (5 bytes)"},
        {"not inside UTF-8", "a\xe3\x81\xbf", 3, "a... (4 bytes)"},
        {"nothing fits", "\n", 1, "... (1 bytes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableForLog(c.text, c.max), c.printed) << c.name;

    // Each newline doubles when escaped, so the limit has to hold for the output and not just for
    // the input.
    std::string huge(100 * 1024, '\n');
    std::string printed = PrintableForLog(huge);
    // The 20 leaves room for the note at the end, which takes 18 characters here.
    EXPECT_LE(printed.size(), engine::kLogTextMaxBytes + 20);
    EXPECT_TRUE(printed.ends_with("... (102400 bytes)")) << printed;
}

TEST(CoreLogText, NoSingleByteComesOutRaw) {
    // A lone byte of 0x80 or more is never well-formed UTF-8.
    for (int b = 0; b < 256; ++b) {
        std::string printed = PrintableForLog(std::string(1, char(b)));
        for (unsigned char c : printed) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << b;
        // The backslash is left out because it prints doubled; the other printable ASCII
        // characters must come through unchanged.
        if (b >= 0x20 && b < 0x7f && b != '\\') EXPECT_EQ(printed, std::string(1, char(b)));
    }
}

}  // namespace
