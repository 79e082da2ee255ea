#pragma once
// What an animator layer is playing: a snapshot, valid when taken.
#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    // False when the layer has no such state (no controller, bad layer, no next state).
    bool valid = false;
    std::string name;
    std::string layerName;
    int nameHash = 0;  // AnimatorStringToHash(name)
    // Time in units of the clip's length, counting loops: 2.25 is a quarter into
    // the third loop. A clip that does not loop keeps counting past 1.
    float normalizedTime = 0;
    float length = 0;  // seconds
    float speed = 1;   // the state's speed times its speed parameter
    bool loop = false;

    // True for the state's name or "<layer name>.<state name>".
    bool IsName(std::string_view n) const {
        if (!valid) return false;
        if (n == name) return true;
        return n.size() == layerName.size() + 1 + name.size() && n.starts_with(layerName) &&
               n[layerName.size()] == '.' && n.ends_with(name);
    }
};

}  // namespace engine
