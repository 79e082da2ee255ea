// Version texts as numbers: the app's own against the settings', and every
// text that is not three decimal parts failing.
#include "game/data/VersionNumber.h"

#include <gtest/gtest.h>

using game::VersionNumber;

TEST(DataVersionNumber, ConvertsThreeDecimalParts) {
    const std::pair<const char*, int> cases[] = {
        {"1.0.5", 10005},   {"1.0.6", 10006},  {"1.0.4", 10004},   {" 1 . 0 . 5 ", 10005},
        {"0.0.0", 0},       {"2.13.7", 21307}, {"1.100.0", 20000},  // fields overlap
        {"007.0.1", 70001},
    };
    for (auto [text, number] : cases) EXPECT_EQ(VersionNumber::ConvVersion(text), number) << text;
    // Settings newer than the app: the app must update; equal or older: play.
    EXPECT_LT(VersionNumber::ConvVersion("1.0.5"), VersionNumber::ConvVersion("1.0.6"));
    EXPECT_GE(VersionNumber::ConvVersion("1.0.5"), VersionNumber::ConvVersion("1.0.5"));
}

TEST(DataVersionNumber, AnythingElseIsAFailedConversion) {
    for (const char* text : {"", "1", "1.0", "1.0.5.1", "1..5", "1.0.", ".1.0", "a.b.c", "1.0.5a",
                             "1.0.0x5", "+1.0.5", "-1.0.5", "1.-1.0", "1.0.5 1", "1,0,5",
                             "99999999999.0.0", "300000.0.0", "1.0.\xef\xbc\x95"})
        EXPECT_EQ(VersionNumber::ConvVersion(text), -1) << text;
}
