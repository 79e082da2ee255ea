// Version texts: three decimal parts compared in order (major, then minor,
// then patch), the packed number agreeing wherever it can hold a version, and
// every text that is not three decimal parts failing.
#include "game/data/VersionNumber.h"

#include <gtest/gtest.h>

#include <compare>

using game::Version;
using game::VersionNumber;

namespace {

Version ParseOrDie(const char* text) {
    auto v = VersionNumber::Parse(text);
    EXPECT_TRUE(v) << text;
    return v.value_or(Version{});
}

TEST(DataVersionNumber, PartsCompareInOrderWhateverTheirSize) {
    const struct {
        const char* a;
        const char* b;
        std::strong_ordering order;
    } cases[] = {
        {"1.0.5", "1.0.6", std::strong_ordering::less},
        {"1.0.5", "1.0.5", std::strong_ordering::equal},
        {" 1 . 0 . 5 ", "1.0.5", std::strong_ordering::equal},
        {"007.0.1", "7.0.1", std::strong_ordering::equal},
        {"1.0.100", "1.1.0", std::strong_ordering::less},  // packed, these were equal
        {"1.100.0", "2.0.0", std::strong_ordering::less},
        {"0.0.99999", "1.0.5", std::strong_ordering::less},  // packed, it was 1.0.5 or newer
        {"1.10.0", "1.9.99", std::strong_ordering::greater},
        {"2.0.0", "1.99.99", std::strong_ordering::greater},
        {"2147483647.0.0", "2147483646.2147483647.2147483647", std::strong_ordering::greater},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseOrDie(c.a) <=> ParseOrDie(c.b), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(ParseOrDie("2.13.7"), (Version{2, 13, 7}));
}

TEST(DataVersionNumber, ThePackedNumberOrdersAsThePartsOrRefuses) {
    const std::pair<const char*, int> cases[] = {
        {"1.0.5", 10005},     {"0.0.0", 0},
        {"2.13.7", 21307},    {"1.99.99", 19999},
        {"1.0.100", -1},      {"1.100.0", -1},
        {"0.0.99999", -1},  // would run into the next part
        {"214748.36.48", -1}, {"214748.36.47", 2147483647},
    };
    for (auto [text, number] : cases) EXPECT_EQ(VersionNumber::ConvVersion(text), number) << text;

    // Below 100 a part, the packed numbers order exactly as the versions do.
    const char* versions[] = {"0.0.0", "0.0.1",  "0.1.0",  "0.99.99", "1.0.0",
                              "1.0.5", "1.0.99", "1.1.0",  "1.9.99",  "1.10.0",
                              "2.0.0", "9.9.9",  "99.0.0", "99.99.99"};
    for (const char* a : versions)
        for (const char* b : versions)
            EXPECT_EQ(VersionNumber::ConvVersion(a) <=> VersionNumber::ConvVersion(b),
                      ParseOrDie(a) <=> ParseOrDie(b))
                << a << " vs " << b;
}

TEST(DataVersionNumber, AnythingElseIsAFailedConversion) {
    for (const char* text : {"", "1", "1.0", "1.0.5.1", "1..5", "1.0.", ".1.0", "a.b.c", "1.0.5a",
                             "1.0.0x5", "+1.0.5", "-1.0.5", "1.-1.0", "1.0.5 1", "1,0,5",
                             "99999999999.0.0", "2147483648.0.0", "1.0.\xef\xbc\x95"}) {
        EXPECT_FALSE(VersionNumber::Parse(text)) << text;
        EXPECT_EQ(VersionNumber::ConvVersion(text), -1) << text;
    }
}

}  // namespace
