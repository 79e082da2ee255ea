#pragma once
// Font: the faces the UI writes with, found on the system (no font files in
// the repository). Face 0 is DejaVu Sans (Latin, Greek, Cyrillic, symbols),
// face 1 IPA Gothic (kana, kanji, full-width forms). Each character is drawn
// with the first face that has a glyph for it, so a string that mixes English
// and Japanese renders whole. Faces are opened on demand per pixel size and
// kept until ReleaseAll. Main thread only.
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
  public:
    // The files tried for each face, first existing one wins. Replaces the defaults.
    static void SetFacePaths(std::vector<std::vector<std::string>> faces);
    static int FaceCount();
    // The face at a pixel size; null (and one error line per face) when no file is found.
    static TTF_Font* Get(int face, int pixelSize, bool bold);
    // The first face with a glyph for the character; 0 when none has it.
    static int FaceFor(char32_t codepoint, int pixelSize, bool bold);
    // Closes every open face.
    static void ReleaseAll();
};

}  // namespace engine
