#pragma once
// Standard Base64 (RFC 4648, "+/" alphabet, "=" padding) for the save files.
#include <optional>
#include <string>
#include <string_view>

namespace game {

class Base64 {
  public:
    static std::string Encode(std::string_view bytes);
    // Nothing when the text is not canonical Base64: a character outside the
    // alphabet, a length that is not a multiple of 4, misplaced padding, or
    // padding bits that are not zero. ASCII white space is skipped, as a file
    // touched by an editor may end in a newline.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace game
