#pragma once
// TapResolver: where a tap on a named UI node lands, for scripted input
// ("F tap NAME" in an input script). The input script sits in the app layer
// and the UI above core, so neither can ask the other directly; the UI installs
// the resolver here and the script asks through it.
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class TapResolver {
  public:
    // The screen point (pixels, bottom-left origin, as Input) of the node
    // called `name`, or nullopt when there is none to tap.
    using Function = std::function<std::optional<glm::vec2>(const std::string& name)>;

    // Replaces the resolver (null removes it).
    static void Set(Function resolver);
    // False until some layer has installed one: a tap then has nothing to aim at.
    static bool Installed();
    // nullopt without a resolver, or when it finds no such node.
    static std::optional<glm::vec2> Resolve(const std::string& name);
};

}  // namespace engine
