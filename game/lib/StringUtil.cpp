/*
 * Turns text, numbers and colours into strings for the UI and reads HTML colours back. Color sends
 * each channel through Channel and lets WrapColorTag build the tag, while ToColor tries ParseHex
 * for a leading '#' and then the name table. The word filter works in two steps over one static
 * list: SetNGWords replaces the list, and until it has stored a word ReplaceNGWord returns its
 * text unchanged.
 */
#include "game/lib/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"

namespace game {

namespace {

// Groups of three with a comma, whatever the global locale says.
struct CommaGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    // The character's value 3 is the group size, not the digit '3'. The last size given repeats,
    // so 1234567 becomes 1,234,567.
    std::string do_grouping() const override { return "\3"; }
};

int Channel(float v) {
    // Clamping comes first so the result stays in 0..255 and fits two hex digits. For example 0.92
    // gives 234.6, which rounds to 235, or "eb".
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters because tolower is undefined for a negative char other than EOF.
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" into 0..255 channels.
bool ParseHex(std::string_view digits, engine::Color& out) {
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const size_t width = n <= 4 ? 1 : 2;
    // Alpha starts at 255, so the forms with three or six digits come out opaque.
    int channel[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < n / width; ++i) {
        int value = 0;
        for (size_t k = 0; k < width; ++k) {
            const int d = HexDigit(digits[i * width + k]);
            // A bad digit leaves out untouched, since it is only written once every channel has
            // been read.
            if (d < 0) return false;
            value = value * 16 + d;
        }
        // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, and f becomes 255.
        channel[i] = width == 1 ? value * 17 : value;
    }
    out = {channel[0] / 255.0f, channel[1] / 255.0f, channel[2] / 255.0f, channel[3] / 255.0f};
    return true;
}

// Names must be lower case here, because ToColor lowers its input before comparing.
constexpr std::pair<const char*, uint32_t> kColorNames[] = {
    {"red", 0xff0000},       {"cyan", 0x00ffff},   {"blue", 0x0000ff},    {"darkblue", 0x0000a0},
    {"lightblue", 0xadd8e6}, {"purple", 0x800080}, {"yellow", 0xffff00},  {"lime", 0x00ff00},
    {"fuchsia", 0xff00ff},   {"white", 0xffffff},  {"silver", 0xc0c0c0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xffa500},  {"brown", 0xa52a2a},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00ffff},   {"magenta", 0xff00ff},
};

}  // namespace

bool StringUtil::IsNullOrEmptyOrWhiteSpace(std::string_view value) {
    // all_of is true for an empty range, so empty text counts as blank.
    return std::all_of(value.begin(), value.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string StringUtil::AppendLine(std::string_view value, std::string_view add) {
    // A blank value is dropped along with its spaces, so the result never starts with an empty
    // line.
    if (IsNullOrEmptyOrWhiteSpace(value)) return std::string(add);
    if (add.empty()) return std::string(value);
    return std::string(value) + "\n" + std::string(add);
}

std::string StringUtil::WrapColorTag(std::string_view str, std::string_view color) {
    return "<color=" + std::string(color) + ">" + std::string(str) + "</color>";
}

std::string StringUtil::Color(std::string_view self, const engine::Color& color) {
    // Room for '#', six digits and the closing null; Channel's range keeps each channel to two
    // digits.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", Channel(color.r), Channel(color.g),
                  Channel(color.b));
    return WrapColorTag(self, hex);
}

std::string StringUtil::Resize(std::string_view str, int size) {
    return "<size=" + std::to_string(size) + ">" + std::string(str) + "</size>";
}

std::string StringUtil::RemoveReturnCode(std::string_view str) {
    std::string out(str);
    std::erase_if(out, [](char c) { return c == '\r' || c == '\n'; });
    return out;
}

engine::Color StringUtil::ToColor(std::string_view html) {
    if (html.empty()) return engine::Color::Clear();
    engine::Color color;
    // A malformed '#' code falls through to the names, matches none and ends at the warning.
    if (html.front() == '#' && ParseHex(html.substr(1), color)) return color;
    std::string lower(html);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (auto [name, rgb] : kColorNames)
        if (lower == name) return engine::ColorFromHex(rgb);
    engine::Log::Warning("Unknown color code... " + std::string(html));
    return engine::Color::Clear();
}

std::string StringUtil::NumberSeparater(long long value) {
    std::ostringstream out;
    // The locale owns the facet and deletes it, so the new needs no matching delete.
    out.imbue(std::locale(std::locale::classic(), new CommaGrouping));
    out << value;
    return out.str();
}

void StringUtil::SetNGWords(std::vector<std::string> text_list) {
    // An empty word would match at every position, and ReplaceNGWord would insert stars without
    // end.
    std::erase_if(text_list, [](const std::string& w) { return w.empty(); });
    ngWords_ = std::move(text_list);
}

std::string StringUtil::ReplaceNGWord(std::string str) {
    // Words apply in list order to text already changed: with "ab" before "abc", "abc" becomes
    // "*c". Searching resumes after the new star, so a stored "*" cannot loop.
    for (const std::string& word : ngWords_)
        for (size_t at = str.find(word); at != std::string::npos; at = str.find(word, at + 1))
            str.replace(at, word.size(), "*");
    return str;
}

}  // namespace game
