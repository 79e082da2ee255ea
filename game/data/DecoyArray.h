#pragma once
// DecoyArray: the format the stage, point and review files share. One integer
// hides among random decoys so that the file is not a plain number:
//
//   values    ten ints; element 0 = k (1..9), element k = the value, the rest
//             random in [0, randomSize)
//   file      Base64 (standard, padded) of the UTF-8 JSON {"<key>": [ten ints]}
//
// No key or secret is involved; this only keeps the number from being read
// or edited at a glance. The decoys come from a generator of their own, so
// when a save happens never shifts the game's global random sequence.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class DecoyArray {
  public:
    static constexpr int length = 10;
    using Values = std::array<int, length>;

    static Values Make(int value, int randomSize);
    // The file text of `values` under the JSON key `key`.
    static std::string ToFileText(std::string_view key, const Values& values);
    // The values stored in a file's text; nothing (silently) when the text is
    // not Base64 of a JSON object whose `key` holds at least ten 32-bit
    // integers with element 0 a position from 1 to 9.
    static std::optional<Values> FromFileText(std::string_view text, std::string_view key);
    // Element k for k = element 0; nothing when element 0 is not a position from 1 to 9.
    static std::optional<int> GetValue(const Values& values);
};

}  // namespace game
