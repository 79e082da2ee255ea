#pragma once
// StringUtil: the text helpers the screens use, thin over the standard library:
// blank tests, line joins, rich-text tags, digit grouping and a word filter.
//
// Rich-text tags are the UI text's markup ("<color=#ff0000>..</color>",
// "<size=..>", "<b>", "<i>"); the helpers only wrap, they never parse.
// Digit grouping is always "1,234,567": what a player sees must not change
// with the machine's locale settings.
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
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
    static std::string Red(std::string_view self) { return Color(self, {1, 0, 0}); }
    static std::string Green(std::string_view self) { return Color(self, {0, 1, 0}); }
    static std::string Blue(std::string_view self) { return Color(self, {0, 0, 1}); }
    // The engine's yellow is (1, 0.92, 0.016), as the UI's other yellows.
    static std::string Yellow(std::string_view self) { return Color(self, {1, 0.92f, 0.016f}); }
    static std::string Aqua(std::string_view self) { return Color(self, {0, 1, 1}); }
    static std::string Magenta(std::string_view self) { return Color(self, {1, 0, 1}); }
    static std::string Resize(std::string_view str, int size);
    static std::string Medium(std::string_view str) { return Resize(str, 11); }
    static std::string Small(std::string_view str) { return Resize(str, 9); }
    static std::string Large(std::string_view str) { return Resize(str, 16); }
    static std::string Bold(std::string_view str) { return "<b>" + std::string(str) + "</b>"; }
    static std::string Italic(std::string_view str) { return "<i>" + std::string(str) + "</i>"; }
    static std::string RemoveReturnCode(std::string_view str);
    // An HTML colour: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name
    // (red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia,
    // white, silver, grey, gray, black, orange, brown, maroon, green, olive,
    // navy, teal, aqua, magenta). Anything else logs a warning and gives
    // transparent black; an empty text gives it quietly.
    static engine::Color ToColor(std::string_view html);
    static std::string NumberSeparater(long long value);

    // "{{a},{b},}" for {"a", "b"}; "NULL" for no collection. An element that
    // is absent (a null pointer, an empty optional) shows as "{}".
    template <class Collection>
    static std::string CollectionsToString(const Collection* collection);

    // Each stored word's every occurrence becomes one "*".
    static void SetNGWords(std::vector<std::string> text_list);
    static std::string ReplaceNGWord(std::string str);

  private:
    template <class T>
    static std::string ElementText(const T& element);

    inline static std::vector<std::string> ngWords_;
};

template <class T>
std::string StringUtil::ElementText(const T& element) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<T>)
            if (element == nullptr) return {};
        return std::string(std::string_view(element));
    } else if constexpr (requires { element == nullptr; }) {
        return element == nullptr ? std::string() : ElementText(*element);
    } else if constexpr (requires { element.has_value(); }) {
        return element.has_value() ? ElementText(*element) : std::string();
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, element);
    } else {
        std::ostringstream out;
        out.imbue(std::locale::classic());  // no digit grouping from the machine's locale
        out << element;
        return out.str();
    }
}

template <class Collection>
std::string StringUtil::CollectionsToString(const Collection* collection) {
    if (!collection) return "NULL";
    std::string out = "{";
    for (const auto& element : *collection) out += "{" + ElementText(element) + "},";
    return out + "}";
}

}  // namespace game
