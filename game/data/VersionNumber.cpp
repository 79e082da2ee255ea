/*
 * Turns a dotted version text into three integers, or into one comparable int. ConvVersion builds
 * on Parse, and Parse on ParsePart, whose -1 marks a bad part until Parse turns it into an empty
 * result.
 */
#include "game/data/VersionNumber.h"

#include <cstdint>
#include <limits>

namespace game {
namespace {

std::string_view TrimAscii(std::string_view s) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// -1 unless `part` is a decimal integer no larger than an int.
int64_t ParsePart(std::string_view part) {
    part = TrimAscii(part);
    if (part.empty()) return -1;
    int64_t value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        // Checked after each digit, so value never grows past ten times the int limit plus 9 and
        // the 64-bit arithmetic cannot overflow, however long the text.
        if (value > std::numeric_limits<int>::max()) return -1;
    }
    return value;
}

}  // namespace

std::optional<Version> VersionNumber::Parse(std::string_view version_str) {
    int64_t parts[3];
    int count = 0;
    while (true) {
        size_t dot = version_str.find('.');
        if (count == 3) return std::nullopt;  // a fourth part
        parts[count++] = ParsePart(version_str.substr(0, dot));
        if (dot == std::string_view::npos) break;
        version_str.remove_prefix(dot + 1);
    }
    if (count != 3) return std::nullopt;
    for (int64_t p : parts) {
        if (p < 0) return std::nullopt;
    }
    return Version{int(parts[0]), int(parts[1]), int(parts[2])};
}

int VersionNumber::ConvVersion(std::string_view version_str) {
    std::optional<Version> v = Parse(version_str);
    if (!v || v->minor >= 100 || v->patch >= 100) return -1;
    // Computed in 64 bits because a large major overflows an int: "214748.36.47" gives 2147483647,
    // the largest that fits, and "214748.36.48" gives -1.
    const int64_t number = int64_t(v->major) * 10000 + v->minor * 100 + v->patch;
    return number > std::numeric_limits<int>::max() ? -1 : int(number);
}

}  // namespace game
