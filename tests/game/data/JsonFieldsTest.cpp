// Record fields read from outside JSON: a number the field's type can't hold
// keeps the default with one warning, never a conversion that overflows.
#include "game/data/JsonFields.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Reads `key` of `json` into a field starting at `initial`; counts warnings.
template <class T>
std::pair<T, int> ReadOne(const char* json, T initial) {
    int warnings = 0;
    int id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view) {
        warnings += level == engine::LogLevel::Warning;
    });
    T value = initial;
    game::json_fields::Read(nlohmann::json::parse(json), "Test", "v", value);
    engine::Log::RemoveListener(id);
    return {value, warnings};
}

TEST(DataJsonFields, FloatsOutOfRangeKeepTheDefault) {
    const struct {
        const char* json;
        float value;
        bool warns;
    } cases[] = {
        {R"({"v": 2.5})", 2.5f, false},   {R"({"v": -7})", -7.0f, false},
        {R"({"v": 3e38})", 3e38f, false}, {R"({"v": 18446744073709551615})", 1.8446744e19f, false},
        {R"({"v": 1e-60})", 0.0f, false},  // too small to tell from 0, not out of range
        {R"({"v": 1e39})", 1.0f, true},   {R"({"v": -1e300})", 1.0f, true},
        {R"({"v": "2.5"})", 1.0f, true},  {R"({"v": null})", 1.0f, true},
        {R"({})", 1.0f, false},
    };
    for (const auto& c : cases) {
        auto [value, warnings] = ReadOne(c.json, 1.0f);
        EXPECT_TRUE(std::isfinite(value)) << c.json;
        EXPECT_FLOAT_EQ(value, c.value) << c.json;
        EXPECT_EQ(warnings, c.warns ? 1 : 0) << c.json;
    }
}

TEST(DataJsonFields, IntsMustBeWholeAndIn32BitRange) {
    const struct {
        const char* json;
        int value;
        bool warns;
    } cases[] = {
        {R"({"v": 5})", 5, false},
        {R"({"v": 5.0})", 5, false},
        {R"({"v": -2147483648})", -2147483647 - 1, false},
        {R"({"v": 2147483648})", 9, true},
        {R"({"v": 18446744073709551615})", 9, true},
        {R"({"v": 1e300})", 9, true},
        {R"({"v": -1e300})", 9, true},
        {R"({"v": 2.5})", 9, true},
        {R"({"v": true})", 9, true},
    };
    for (const auto& c : cases) {
        auto [value, warnings] = ReadOne(c.json, 9);
        EXPECT_EQ(value, c.value) << c.json;
        EXPECT_EQ(warnings, c.warns ? 1 : 0) << c.json;
    }
}

}  // namespace
