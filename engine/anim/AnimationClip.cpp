/*
 * Keeps keyframe curves and events in time order and reads curve values back at a given time. The
 * typed adders pack their value into a vec4 and hand it to AddKey, which keeps one curve for each
 * pair of path and property and one key per time. Sample relies on that order for its binary
 * search.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/AnimationMath.h"

namespace engine {

using namespace animdetail;

glm::vec4 AnimationCurve::Sample(float time) const {
    if (keys.empty())
        return property == AnimationProperty::Rotation ? QuatToVec4(glm::quat(1, 0, 0, 0))
                                                       : glm::vec4(0.0f);
    auto finish = [&](const glm::vec4& v) {
        // Euler keys stay in degrees until here, so angles are mixed first and converted last.
        // Halfway from 0 to 270 about one axis is 135 degrees; a slerp between the two
        // orientations would pass through -45.
        return property == AnimationProperty::EulerRotation
                   ? QuatToVec4(QuatFromEulerDegrees(glm::vec3(v)))
                   : v;
    };
    if (time <= keys.front().time) return finish(keys.front().value);
    if (time >= keys.back().time) return finish(keys.back().value);
    // First key after `time`; keys are sorted and unique, so it has a predecessor.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    // Keys at 1 s and 3 s read at 1.5 s give u = 0.25. The divisor is not zero, since no two keys
    // share a time.
    float u = (time - a.time) / (b.time - a.time);
    switch (property) {
        case AnimationProperty::Active:
            return a.value;
        case AnimationProperty::Rotation:
            return QuatToVec4(glm::slerp(Vec4ToQuat(a.value), Vec4ToQuat(b.value), u));
        default:
            return finish(glm::mix(a.value, b.value, u));
    }
}

float AnimationClip::Length() const {
    // Both lists are sorted, so only their last entries count. A set length of 2 with a last key
    // at 3.5 gives 3.5.
    float length = length_;
    for (auto& c : curves_)
        if (!c.keys.empty()) length = std::max(length, c.keys.back().time);
    if (!events_.empty()) length = std::max(length, events_.back().time);
    return length;
}

AnimationClip& AnimationClip::AddKey(std::string_view path, AnimationProperty property, float time,
                                     const glm::vec4& value) {
    time = std::max(time, 0.0f);
    auto curve = std::find_if(curves_.begin(), curves_.end(), [&](const AnimationCurve& c) {
        return c.property == property && c.path == path;
    });
    if (curve == curves_.end()) {
        curves_.push_back(AnimationCurve{std::string(path), property, {}});
        // The push_back may have moved the array, so the iterator is taken afresh.
        curve = curves_.end() - 1;
    }
    auto& keys = curve->keys;
    auto at = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const AnimationKey& k, float t) { return k.time < t; });
    // The comparison is exact: times that differ by a rounding error make two keys.
    if (at != keys.end() && at->time == time)
        at->value = value;
    else
        keys.insert(at, AnimationKey{time, value});
    return *this;
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view path, float time,
                                             const glm::vec3& position) {
    return AddKey(path, AnimationProperty::Position, time, glm::vec4(position, 0.0f));
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view path, float time,
                                             const glm::quat& rotation) {
    // Normalized on the way in, because Sample slerps the stored keys as they are.
    return AddKey(path, AnimationProperty::Rotation, time, QuatToVec4(glm::normalize(rotation)));
}

AnimationClip& AnimationClip::AddEulerKey(std::string_view path, float time,
                                          const glm::vec3& degrees) {
    return AddKey(path, AnimationProperty::EulerRotation, time, glm::vec4(degrees, 0.0f));
}

AnimationClip& AnimationClip::AddScaleKey(std::string_view path, float time,
                                          const glm::vec3& scale) {
    return AddKey(path, AnimationProperty::Scale, time, glm::vec4(scale, 0.0f));
}

AnimationClip& AnimationClip::AddActiveKey(std::string_view path, float time, bool active) {
    return AddKey(path, AnimationProperty::Active, time, glm::vec4(active ? 1.0f : 0.0f));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, MessageArg argument) {
    time = std::max(time, 0.0f);
    // upper_bound places a new event behind those of equal time, which keeps the order of adding;
    // lower_bound would reverse it.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{time, std::move(functionName), std::move(argument)});
    return *this;
}

}  // namespace engine
