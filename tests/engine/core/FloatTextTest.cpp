/*
 * Checks the two directions of float text against each other: parsing takes a text only if all of
 * it is a number, and what FloatText writes parses back to the identical float.
 */
#include <gtest/gtest.h>

#include "engine/core/FloatText.h"

using engine::FloatText;
using engine::ParseFloat;

TEST(FloatTextTest, TheWholeTextIsTheNumberAndWrittenFloatsReadBack) {
    const struct {
        const char* text;
        bool ok;
        float value;
    } cases[] = {
        {"0.5", true, 0.5f}, {"-2", true, -2.0f}, {"1e3", true, 1000.0f}, {"", false, 0},
        {" 0.5", false, 0},  {"0.5 ", false, 0},  {"+1", false, 0},       {"0x10", false, 0},
        {"1e40", false, 0},  {"abc", false, 0},   {"1.5x", false, 0},
    };
    for (const auto& c : cases) {
        float v = 0.0f;
        EXPECT_EQ(ParseFloat(c.text, v), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(v, c.value) << c.text;
    }
    // Compared without a tolerance, so the writer must give enough digits for each float, yet
    // 0.15f must still come out as plain "0.15".
    for (float f : {0.1f, 15.0f, 0.15f, -3.25f, 1e-7f, 123456.79f}) {
        float back = 0.0f;
        ASSERT_TRUE(ParseFloat(FloatText(f), back)) << FloatText(f);
        EXPECT_EQ(back, f) << FloatText(f);
    }
    EXPECT_EQ(FloatText(0.15f), "0.15");
}
