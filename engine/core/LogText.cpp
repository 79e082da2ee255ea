#include "engine/core/LogText.h"

#include <cstdint>

namespace engine {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` and its
// code point, or 0 when it is not one (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF).
size_t DecodeUtf8(std::string_view s, uint32_t& code_point) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    size_t length;
    uint32_t cp, min;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, cp = lead & 0x1f, min = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, cp = lead & 0x0f, min = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3f);
    }
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    code_point = cp;
    return length;
}

// Code points that are valid but act on the line or the terminal, not as text.
bool IsControlCodePoint(uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x202a && cp <= 0x202e) || (cp >= 0x2066 && cp <= 0x2069);
}

std::string Hex(uint32_t value, int digits) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out(size_t(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) out[size_t(i)] = kDigits[value & 0xf];
    return out;
}

// The printable form of the character at the start of `s`; `consumed` is how
// many bytes of `s` it stands for.
std::string PrintableUnit(std::string_view s, size_t& consumed) {
    const unsigned char c = static_cast<unsigned char>(s[0]);
    consumed = 1;
    if (c == '\\') return "\\\\";
    if (c >= 0x20 && c < 0x7f) return std::string(1, char(c));
    if (c == '\n') return "\\n";
    if (c == '\r') return "\\r";
    if (c == '\t') return "\\t";
    if (c < 0x80) return "\\x" + Hex(c, 2);
    uint32_t cp = 0;
    const size_t length = DecodeUtf8(s, cp);
    if (length == 0) return "\\x" + Hex(c, 2);
    consumed = length;
    if (IsControlCodePoint(cp)) return "\\u{" + Hex(cp, 4) + "}";
    return std::string(s.substr(0, length));
}

}  // namespace

std::string PrintableForLog(std::string_view text, size_t max_bytes) {
    std::string out;
    out.reserve(text.size() < max_bytes ? text.size() : max_bytes);
    size_t at = 0;
    while (at < text.size()) {
        size_t consumed = 0;
        std::string unit = PrintableUnit(text.substr(at), consumed);
        if (out.size() + unit.size() > max_bytes) {
            out += "... (" + std::to_string(text.size()) + " bytes)";
            return out;
        }
        out += unit;
        at += consumed;
    }
    return out;
}

}  // namespace engine
