/*
 * Converts between floats and text, requiring the whole text to be consumed when parsing and
 * writing the shortest form that reads back to the same value.
 */
#include "engine/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {

bool ParseFloat(std::string_view text, float& out) {
#ifdef __EMSCRIPTEN__
    // strtof reads the same numbers once what from_chars refuses is refused.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' ||
        text.find_first_of("xX") != std::string_view::npos)
        return false;
    const std::string s(text);
    char* end = nullptr;
    // strtof sets errno on a range error but doesn't clear it on success.
    errno = 0;
    const float v = std::strtof(s.c_str(), &end);
    if (errno == ERANGE || end != s.c_str() + s.size()) return false;
    out = v;
    return true;
#else
    // The result counts only on true: "1.5m" stores 1.5 in out, then fails the end check.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
#endif
}

std::string FloatText(float value) {
    char buf[48];
#ifdef __EMSCRIPTEN__
    // The fewest significant digits that read back to the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    return buf;
#else
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
#endif
}

}  // namespace engine
