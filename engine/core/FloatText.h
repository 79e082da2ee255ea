#pragma once
// Floats to and from text the same way on every platform: the whole text is
// the number (no spaces, no '+', no hex), and a written float is the shortest
// text that reads back to it. The browser's standard library has no
// floating-point from_chars/to_chars, so there the C functions stand in.
#include <string>
#include <string_view>

namespace engine {

bool ParseFloat(std::string_view text, float& out);
std::string FloatText(float value);

}  // namespace engine
