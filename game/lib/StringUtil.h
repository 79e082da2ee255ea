#pragma once
// StringUtil: the text helpers the screens use, thin over the standard library:
// blank tests, line joins, rich-text tags, digit grouping and a word filter.
//
// Rich-text tags are the UI text's markup ("<color=#ff0000>..</color>",
// "<size=..>", "<b>", "<i>"); the helpers only wrap, they never parse.
// Digit grouping is always "1,234,567": what a player sees must not change
// with the machine's locale settings.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace game {

class StringUtil {
  public:
    static constexpr const char* COLOR_WRAP_FORMAT = "<color={0}>{1}</color>";

    static bool IsNullOrEmptyOrWhiteSpace(std::string_view value);
    // `add` when `value` is blank; else `value`, a line break, `add`.
    static std::string AppendLine(std::string_view value, std::string_view add);
    static std::string WrapColorTag(std::string_view str, std::string_view color);
    // "#rrggbb" of the colour (alpha left out).
    static std::string Color(std::string_view self, const engine::Color& color);
    static std::string Resize(std::string_view str, int size);
    static std::string Bold(std::string_view str) { return "<b>" + std::string(str) + "</b>"; }
    static std::string Italic(std::string_view str) { return "<i>" + std::string(str) + "</i>"; }
    static std::string RemoveReturnCode(std::string_view str);
    static std::string NumberSeparater(long long value);

    // Each stored word's every occurrence becomes one "*".
    static void SetNGWords(std::vector<std::string> text_list);
    static std::string ReplaceNGWord(std::string str);

  private:
    inline static std::vector<std::string> ngWords_;
};

}  // namespace game
