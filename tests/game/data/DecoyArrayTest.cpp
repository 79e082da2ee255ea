// The save files' shared format: where the value hides, the review file's
// zero decoys, Base64 round trips, and what counts as an unreadable file.
#include "game/data/DecoyArray.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "game/data/Base64.h"

using game::Base64;
using game::DecoyArray;

TEST(DataDecoyArray, ValueSitsAtThePositionElementZeroNames) {
    std::set<int> positions;
    for (int i = 0; i < 300; ++i) {
        auto v = DecoyArray::Make(7, 2147483647);
        ASSERT_GE(v[0], 1);
        ASSERT_LE(v[0], 9);
        EXPECT_EQ(v[size_t(v[0])], 7);
        for (int e : v) EXPECT_GE(e, 0);
        positions.insert(v[0]);
    }
    EXPECT_EQ(positions.size(), 9u);  // every position 1..9 gets used

    // randomSize 1 (the review file): every decoy is 0.
    for (int i = 0; i < 50; ++i) {
        auto v = DecoyArray::Make(1, 1);
        for (size_t k = 1; k < 10; ++k) EXPECT_EQ(v[k], k == size_t(v[0]) ? 1 : 0);
    }
}

TEST(DataDecoyArray, FileTextIsBase64OfTheJsonArray) {
    auto v = DecoyArray::Make(42, 2147483647);
    std::string text = DecoyArray::ToFileText("n", v);
    auto json = Base64::Decode(text);
    ASSERT_TRUE(json);
    auto doc = nlohmann::json::parse(*json);
    EXPECT_EQ(doc, nlohmann::json({{"n", v}}));
    auto back = DecoyArray::FromFileText(text, "n");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, v);
    EXPECT_FALSE(DecoyArray::FromFileText(text, "p"));  // another file's key
    // Two writes of one value differ (fresh decoys), and both read back.
    EXPECT_NE(DecoyArray::ToFileText("n", DecoyArray::Make(42, 2147483647)),
              DecoyArray::ToFileText("n", DecoyArray::Make(42, 2147483647)));
}

TEST(DataDecoyArray, UnreadableTextsGiveNothing) {
    auto b64 = [](const std::string& s) { return Base64::Encode(s); };
    const std::string cases[] = {
        "",
        "%%%%",
        "eyJuIjpbMV19",  // {"n":[1]} without its padding
        b64("not json"),
        b64("[1,2,3,4,5,6,7,8,9,10]"),
        b64(R"({"n":[1,2,3,4,5,6,7,8,9]})"),     // shorter than ten
        b64(R"({"n":[0,2,3,4,5,6,7,8,9,10]})"),  // element 0 is no position
        b64(R"({"n":[10,2,3,4,5,6,7,8,9,10]})"),
        b64(R"({"n":[-3,2,3,4,5,6,7,8,9,10]})"),
        b64(R"({"n":[1,"2",3,4,5,6,7,8,9,10]})"),
        b64(R"({"n":[1,2.5,3,4,5,6,7,8,9,10]})"),
        b64(R"({"n":[1,4294967296,3,4,5,6,7,8,9,10]})"),  // beyond 32 bits
        b64(R"({"n":{"0":1}})"),
        b64("{\"n\":[1,2,3,4,5,6,7,8,9,10],\"x\":\"\xff\"}"),  // not UTF-8
    };
    for (const auto& text : cases) EXPECT_FALSE(DecoyArray::FromFileText(text, "n")) << text;

    auto ok = DecoyArray::FromFileText(b64(R"({"n":[2,0,-5,0,0,0,0,0,0,0,99]})"), "n");
    ASSERT_TRUE(ok);  // longer arrays are read by their first ten
    EXPECT_EQ(DecoyArray::GetValue(*ok), -5);
    EXPECT_TRUE(DecoyArray::FromFileText(b64(R"({"n":[1,2,3,4,5,6,7,8,9,10]})") + "\n", "n"));
}

TEST(DataBase64, RoundTripsAndRejectsNonCanonicalText) {
    const std::pair<std::string, std::string> known[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xff\xfe", 3), "AP/+"}};
    for (const auto& [plain, coded] : known) {
        EXPECT_EQ(Base64::Encode(plain), coded);
        EXPECT_EQ(Base64::Decode(coded), plain);
    }
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zh==", "Zm9=v", "Zm-v", "=Zm9"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    EXPECT_EQ(Base64::Decode(" Zm9v\r\n"), "foo");
}
