#pragma once
// TextLayout: turns a UTF-8 string into lines and a picture of white glyphs on
// transparent pixels (the Text graphic tints it with its colour). Sizes are in
// pixels of the picture.
//
// Wrapping breaks after a space, or between two characters when either is
// CJK (Japanese has no spaces), and inside a word only when the word alone is
// wider than the line. "\n" always breaks. Spaces at the end of a wrapped line
// take no width.
//
// Rendered pictures are cached by string and style; an entry not drawn for a
// few seconds of frames is dropped (Trim, called by the draw pass). Main
// thread only.
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Texture;

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    float lineSpacing = 1.0f;
    // Pixels; 0 or less: no wrapping.
    float wrapWidth = 0.0f;
    // Where shorter lines sit in the block: 0 left, 0.5 centre, 1 right.
    float lineAlign = 0.0f;
};

class TextLayout {
  public:
    // Width and height of the block in pixels.
    static glm::vec2 Measure(const std::string& text, const TextStyle& style);
    // The block as a picture (cached). Null for an empty string or no font.
    static std::shared_ptr<Texture> Render(const std::string& text, const TextStyle& style);
    // Drops cached pictures not used within the last `maxAgeFrames` calls of Trim.
    static void Trim(int maxAgeFrames = 180);
    static void ClearCache();
    static int CacheSize();
};

}  // namespace engine
