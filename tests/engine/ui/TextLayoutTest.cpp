// Text layout: font fallback between the Latin and Japanese faces, wrapping.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

// Counts columns of the picture that hold any ink.
int InkedColumns(const Texture& t) {
    int n = 0;
    for (int x = 0; x < t.Width(); ++x)
        for (int y = 0; y < t.Height(); ++y)
            if (t.GetPixel(x, y).a > 0.5f) {
                ++n;
                break;
            }
    return n;
}

}  // namespace

TEST(UiTextLayoutTest, EachCharacterTakesTheFirstFaceThatHasIt) {
    ASSERT_GE(Font::FaceCount(), 2);
    ASSERT_NE(Font::Get(0, 32, false), nullptr) << "DejaVu Sans is needed (fonts-dejavu-core)";
    ASSERT_NE(Font::Get(1, 32, false), nullptr) << "IPA Gothic is needed (fonts-ipafont-gothic)";
    EXPECT_EQ(Font::FaceFor(U'A', 32, false), 0);
    EXPECT_EQ(Font::FaceFor(U'é', 32, false), 0);
    EXPECT_EQ(Font::FaceFor(U'あ', 32, false), 1);
    EXPECT_EQ(Font::FaceFor(U'水', 32, true), 1);
}

TEST(UiTextLayoutTest, MixedTextRendersEveryGlyph) {
    TextStyle style;
    style.pixelSize = 32;
    auto latin = TextLayout::Render("Score", style);
    auto mixed = TextLayout::Render("Score スコア", style);
    ASSERT_TRUE(latin && mixed);
    EXPECT_GT(mixed->Width(), latin->Width() + 3 * 24) << "three kana of ~32 px each were added";
    EXPECT_GT(InkedColumns(*mixed), InkedColumns(*latin) + 3 * 16);
    EXPECT_EQ(TextLayout::Render("", style), nullptr);
    // Cached: the same string and style give the same picture.
    EXPECT_EQ(TextLayout::Render("Score スコア", style), mixed);
}

TEST(UiTextLayoutTest, WrapsAtSpacesAndBetweenJapaneseCharacters) {
    TextStyle style;
    style.pixelSize = 30;
    const float lineHeight = TextLayout::Measure("A", style).y;
    // Line widths chosen from the unwrapped widths, so the expected breaks are exact.
    const float twoWords = TextLayout::Measure("word word", style).x + 1;
    const float fourKanji = TextLayout::Measure("水水水水", style).x + 1;
    const float fourLetters = TextLayout::Measure("abcd", style).x + 1;
    struct Case {
        const char* text;
        float wrap;
        int lines;
    } cases[] = {
        {"word word word word word", 0, 1},
        {"word word word word word", twoWords, 3},
        {"word word   word", twoWords, 2},  // spaces at the break take no room
        {"line\nbreak", 0, 2},
        {"line\n", 0, 2},
        {"水水水水水水水水水水", fourKanji, 3},
        {"abcdabcdab", fourLetters, 3},  // a word wider than the line breaks inside it
    };
    for (const Case& c : cases) {
        style.wrapWidth = c.wrap;
        glm::vec2 size = TextLayout::Measure(c.text, style);
        EXPECT_NEAR(size.y / lineHeight, float(c.lines), 0.01f) << c.text << " at " << c.wrap;
        if (c.wrap > 0) {
            EXPECT_LE(size.x, c.wrap) << c.text;
        }
    }
}

TEST(UiTextLayoutTest, MalformedUtf8StillRenders) {
    TextStyle style;
    auto t = TextLayout::Render(std::string("ok\xff\xfe!"), style);
    EXPECT_TRUE(t);
}
