/*
 * Holds one replaceable callback in a function-local static, built on first use, so it can be
 * installed whatever the order of static initialisation.
 */
#include "engine/core/TapResolver.h"

namespace engine {
namespace {

TapResolver::Function& Current() {
    static TapResolver::Function resolver;
    return resolver;
}

}  // namespace

void TapResolver::Set(Function resolver) {
    Current() = std::move(resolver);
}

bool TapResolver::Installed() {
    return bool(Current());
}

std::optional<glm::vec2> TapResolver::Resolve(const std::string& name) {
    return Current() ? Current()(name) : std::nullopt;
}

}  // namespace engine
