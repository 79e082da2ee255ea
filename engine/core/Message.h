#pragma once
// A named operation sent to the components of a node (animation events use it):
// the name and one optional argument.
#include <string>
#include <variant>

namespace engine {

using MessageArg = std::variant<std::monostate, int, float, std::string>;

}  // namespace engine
