#include "game/lib/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace game {

namespace {

// Groups of three with a comma, whatever the global locale says.
struct CommaGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

int Channel(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool StringUtil::IsNullOrEmptyOrWhiteSpace(std::string_view value) {
    return std::all_of(value.begin(), value.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string StringUtil::AppendLine(std::string_view value, std::string_view add) {
    if (IsNullOrEmptyOrWhiteSpace(value)) return std::string(add);
    if (add.empty()) return std::string(value);
    return std::string(value) + "\n" + std::string(add);
}

std::string StringUtil::WrapColorTag(std::string_view str, std::string_view color) {
    return "<color=" + std::string(color) + ">" + std::string(str) + "</color>";
}

std::string StringUtil::Color(std::string_view self, const engine::Color& color) {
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

std::string StringUtil::NumberSeparater(long long value) {
    std::ostringstream out;
    out.imbue(std::locale(std::locale::classic(), new CommaGrouping));
    out << value;
    return out.str();
}

void StringUtil::SetNGWords(std::vector<std::string> text_list) {
    std::erase_if(text_list, [](const std::string& w) { return w.empty(); });
    ngWords_ = std::move(text_list);
}

std::string StringUtil::ReplaceNGWord(std::string str) {
    for (const std::string& word : ngWords_)
        for (size_t at = str.find(word); at != std::string::npos; at = str.find(word, at + 1))
            str.replace(at, word.size(), "*");
    return str;
}

}  // namespace game
