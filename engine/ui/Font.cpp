/*
 * Finds font files, opens them through SDL_ttf on demand and caches the result by face, pixel size
 * and boldness. FaceFor goes through Get, so looking up a character can open several faces. All
 * calls share one FontState, and pointers returned by Get stay valid only until ReleaseAll or
 * SetFacePaths closes them.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FontState {
    std::vector<std::vector<std::string>> regular = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
         "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"},
    };
    // Bold files per face; a face without one is emboldened by SDL_ttf.
    std::vector<std::vector<std::string>> bold = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {},
    };
    std::map<std::tuple<int, int, bool>, TTF_Font*> open;
    std::map<int, bool> reportedMissing;

    // Fonts stay open for the whole run; they close with the process.
    ~FontState() {
        // Fonts must be closed before TTF_Quit, which shuts down the library they depend on.
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }
};

FontState& S() {
    static FontState state;
    return state;
}

std::string FirstExisting(const std::vector<std::string>& paths) {
    for (auto& p : paths) {
        std::error_code ec;
        // With the error_code overload, a path that cannot be checked counts as absent instead of
        // throwing.
        if (std::filesystem::exists(p, ec)) return p;
    }
    return {};
}

}  // namespace

void Font::SetFacePaths(std::vector<std::vector<std::string>> faces) {
    ReleaseAll();
    S().regular = std::move(faces);
    // One empty bold list per face: the old bold files belong to the replaced faces, so bold is
    // now synthesised.
    S().bold.assign(S().regular.size(), {});
    S().reportedMissing.clear();
}

int Font::FaceCount() {
    return int(S().regular.size());
}

TTF_Font* Font::Get(int face, int pixelSize, bool bold) {
    FontState& s = S();
    if (face < 0 || face >= int(s.regular.size())) return nullptr;
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_tuple(face, pixelSize, bold);
    // A cached null is returned too, so a failed face is not searched for on disk at each call.
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Font: SDL_ttf failed to start (") + TTF_GetError() + ")");
        return s.open[key] = nullptr;
    }
    std::string path;
    bool synthetic = false;
    if (bold && face < int(s.bold.size())) path = FirstExisting(s.bold[size_t(face)]);
    // Decided before the fallback to the regular file, which fills path and would hide that no
    // bold file exists.
    if (bold && path.empty()) synthetic = true;
    if (path.empty()) path = FirstExisting(s.regular[size_t(face)]);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        // Keyed by face alone, so asking for a missing face at ten sizes logs one line.
        if (!s.reportedMissing[face]) {
            s.reportedMissing[face] = true;
            std::string tried;
            for (auto& p : s.regular[size_t(face)]) tried += (tried.empty() ? "" : ", ") + p;
            Log::Error("Font: no usable font file for face " + std::to_string(face) + " (tried " +
                       tried + ")");
        }
        return s.open[key] = nullptr;
    }
    if (synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return s.open[key] = font;
}

int Font::FaceFor(char32_t codepoint, int pixelSize, bool bold) {
    for (int face = 0; face < FaceCount(); ++face) {
        TTF_Font* f = Get(face, pixelSize, bold);
        // A face that failed to open is skipped, and the search goes on with the next.
        if (f && TTF_GlyphIsProvided32(f, Uint32(codepoint))) return face;
    }
    return 0;
}

void Font::ReleaseAll() {
    for (auto& [key, font] : S().open)
        if (font) TTF_CloseFont(font);
    S().open.clear();
}

}  // namespace engine
