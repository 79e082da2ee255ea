/*
 * Turns a string and a style into a cached texture. Layout decodes the UTF-8, measures each glyph
 * in the face chosen for it and breaks the glyphs into lines; Draw blits those lines onto one
 * surface and copies it into a texture. Measure stops after Layout and is not cached, while Render
 * looks in the cache first and marks the entry as used. Trim advances the frame counter those
 * marks are compared with, so entries age only when it is called.
 */
#include "engine/ui/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

// ---- UTF-8 ------------------------------------------------------------------------
// Malformed bytes decode as U+FFFD, one per byte, so bad text still draws.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = (unsigned char)s[i];
        // The lead byte's top bits give the length: 110 is 2 bytes, 1110 is 3, 11110 is 4. A stray
        // continuation byte gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + size_t(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = (unsigned char)s[i + size_t(k)];
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is skipped, so E3 41 42 still yields 'A' and 'B' after the
        // replacement.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

// Inverse of Decode for one code point, used to build the UTF-8 runs for SDL_ttf: 0x3042 becomes
// E3 81 82.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// ---- layout ------------------------------------------------------------------------
struct Glyph {
    char32_t cp;
    int face;
    float advance;
};

struct Line {
    int begin = 0, end = 0;  // glyph range, trailing spaces excluded from `width`
    float width = 0;
};

// width is that of the widest line, and lineHeight already includes lineSpacing. Without a main
// font the block stays empty, which Draw turns into null.
struct Block {
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    float width = 0, height = 0, lineHeight = 0;
    int ascent = 0;
};

Block Layout(const std::string& text, const TextStyle& style) {
    Block b;
    TTF_Font* main = Font::Get(0, style.pixelSize, style.bold);
    if (!main) return b;
    b.ascent = TTF_FontAscent(main);
    b.lineHeight = float(TTF_FontLineSkip(main)) * style.lineSpacing;

    for (char32_t cp : Decode(text)) {
        if (cp == '\r') continue;
        Glyph g{cp, 0, 0};
        // A newline stays in the list with no advance; the line loop stops at it and keeps it out
        // of the line's range, so it is not drawn.
        if (cp != '\n') {
            if (cp == '\t') g.cp = cp = ' ';
            g.face = Font::FaceFor(cp, style.pixelSize, style.bold);
            int adv = 0;
            if (TTF_Font* f = Font::Get(g.face, style.pixelSize, style.bold))
                if (TTF_GlyphMetrics32(f, Uint32(cp), nullptr, nullptr, nullptr, nullptr, &adv) !=
                    0)
                    adv = 0;
            g.advance = float(adv);
        }
        b.glyphs.push_back(g);
    }

    const bool wrap = style.wrapWidth > 0;
    const int n = int(b.glyphs.size());
    int start = 0;
    // Runs for start == n too, so a final newline opens one more, empty line: "a\n" has n = 2, and
    // the pass at 2 adds it.
    while (start <= n) {
        Line line{start, start, 0};
        float width = 0;
        int lastBreak = -1;  // glyph index where the next line may start
        int i = start;
        for (; i < n; ++i) {
            const Glyph& g = b.glyphs[size_t(i)];
            if (g.cp == '\n') break;
            // i > start gives each line at least one glyph, however narrow the wrap; without it
            // start could stay put for good. Spaces cause no break and hang past the edge.
            if (wrap && i > start && !IsSpace(g.cp) && width + g.advance > style.wrapWidth) break;
            width += g.advance;
            if (IsSpace(g.cp))
                lastBreak = i + 1;
            else if (i + 1 < n && (IsCjk(g.cp) || IsCjk(b.glyphs[size_t(i + 1)].cp)))
                lastBreak = i + 1;
        }
        int next;
        if (i >= n) {
            line.end = n;
            next = n + 1;
        } else if (b.glyphs[size_t(i)].cp == '\n') {
            line.end = i;
            next = i + 1;
        } else if (lastBreak > start) {
            // With wrapWidth 50 and advances of 10, "abc defg" overflows at 'e'; lastBreak is 4,
            // so this line measures 30 and the next starts at 'd'.
            line.end = lastBreak;
            next = lastBreak;
        } else {
            line.end = i;
            next = i;
        }
        // Skip the spaces a wrapped line would otherwise start with.
        if (i < n && b.glyphs[size_t(i)].cp != '\n')
            while (next < n && IsSpace(b.glyphs[size_t(next)].cp)) ++next;
        // Trailing spaces stay in the range but not in width, so alignment ignores them.
        int visibleEnd = line.end;
        while (visibleEnd > line.begin && IsSpace(b.glyphs[size_t(visibleEnd - 1)].cp))
            --visibleEnd;
        for (int k = line.begin; k < visibleEnd; ++k) line.width += b.glyphs[size_t(k)].advance;
        b.lines.push_back(line);
        b.width = std::max(b.width, line.width);
        start = next;
    }
    b.height = b.lineHeight * float(b.lines.size());
    return b;
}

std::shared_ptr<Texture> Draw(const Block& b, const TextStyle& style) {
    // Adds a margin of one pixel per side: width 100.4 gives 101 + 2 = 103.
    int w = int(std::ceil(b.width)) + 2, h = int(std::ceil(b.height)) + 2;
    if (b.width <= 0 || h <= 2) return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return nullptr;
    // Transparent white, not black, so blending a glyph's soft edge changes alpha and leaves the
    // colour white for tinting.
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < b.lines.size(); ++li) {
        const Line& line = b.lines[li];
        float x = 1 + (b.width - line.width) * std::clamp(style.lineAlign, 0.0f, 1.0f);
        float top = 1 + b.lineHeight * float(li);
        int k = line.begin;
        while (k < line.end) {
            int face = b.glyphs[size_t(k)].face;
            std::string run;
            float runWidth = 0;
            int e = k;
            for (; e < line.end && b.glyphs[size_t(e)].face == face; ++e) {
                Encode(b.glyphs[size_t(e)].cp, run);
                runWidth += b.glyphs[size_t(e)].advance;
            }
            TTF_Font* f = Font::Get(face, style.pixelSize, style.bold);
            if (f && !run.empty()) {
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.c_str(), white)) {
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                    // Puts all faces on the main font's baseline: with ascents 30 and 24, the
                    // smaller face moves down 6 pixels.
                    SDL_Rect dst{int(std::lround(x)),
                                 int(std::lround(top)) + b.ascent - TTF_FontAscent(f), s->w, s->h};
                    SDL_BlitSurface(s, nullptr, target, &dst);
                    SDL_FreeSurface(s);
                }
            }
            x += runWidth;
            k = e;
        }
    }
    // Straight RGBA rows, as Texture keeps them.
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    SDL_LockSurface(target);
    // Copied row by row, because pitch may exceed w * 4.
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[size_t(y) * size_t(w) * 4],
                    static_cast<unsigned char*>(target->pixels) + y * target->pitch, size_t(w) * 4);
    SDL_UnlockSurface(target);
    SDL_FreeSurface(target);
    auto texture = Texture::FromRGBA(w, h, rgba.data());
    if (texture) texture->SetName("text");
    return texture;
}

struct CacheEntry {
    std::shared_ptr<Texture> texture;
    long long lastUse = 0;
};

struct Cache {
    std::unordered_map<std::string, CacheEntry> entries;
    long long frame = 0;
};

Cache& C() {
    static Cache cache;
    return cache;
}

// A style field that changes the picture must be part of the key. The numbers come first, each
// closed by a bar, so a bar in the text is no separator: "32|0|1.000|200.0|0.500|Hi".
std::string Key(const std::string& text, const TextStyle& s) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d|%d|%.3f|%.1f|%.3f|", s.pixelSize, int(s.bold),
                  double(s.lineSpacing), double(s.wrapWidth), double(s.lineAlign));
    return buf + text;
}

}  // namespace

glm::vec2 TextLayout::Measure(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {0, 0};
    Block b = Layout(text, style);
    return {b.width, b.height};
}

std::shared_ptr<Texture> TextLayout::Render(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    Cache& c = C();
    std::string key = Key(text, style);
    auto it = c.entries.find(key);
    // A null picture is cached too, so a string of spaces is not laid out again while its entry
    // lives.
    if (it == c.entries.end())
        it = c.entries.emplace(key, CacheEntry{Draw(Layout(text, style), style), 0}).first;
    it->second.lastUse = c.frame;
    return it->second.texture;
}

void TextLayout::Trim(int maxAgeFrames) {
    Cache& c = C();
    ++c.frame;
    // With 180, an entry last used at frame 10 goes when the counter reaches 191. A texture still
    // held elsewhere lives on through its shared_ptr.
    std::erase_if(c.entries, [&](auto& kv) { return c.frame - kv.second.lastUse > maxAgeFrames; });
}

void TextLayout::ClearCache() {
    C().entries.clear();
}
int TextLayout::CacheSize() {
    return int(C().entries.size());
}

}  // namespace engine
