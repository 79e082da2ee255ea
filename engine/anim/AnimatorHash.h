#pragma once
// Ids of animator parameters and states. Game code keeps the id of a name it
// sets every frame ("AnimationSpeed", "aiming") in a constant and passes the
// id instead of the name. The id is the 32-bit FNV-1a hash of the name's bytes:
// stable across runs and builds, so ids may be stored or compared freely.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr int AnimatorStringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
