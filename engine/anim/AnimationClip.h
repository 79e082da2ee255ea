#pragma once
// AnimationClip: keyframe curves on nodes below an animator's node, and events
// at clip times. Clips are built in code, then shared read-only
// (std::shared_ptr<const AnimationClip>) by every controller and animator that
// plays them: finish a clip before handing it to a controller.
//
// A curve animates one property of one node, addressed by a path of
// slash-separated child names relative to the animator's node ("Body/ArmL"; the
// empty path is the animator's node itself):
//   Position       local position, linear
//   Rotation       local rotation from quaternion keys, slerp (shortest way)
//   EulerRotation  local rotation from Euler keys in degrees (z, then x, then y,
//                  as Node::SetLocalEulerAngles), each angle linear: a key pair
//                  0 -> 270 turns three quarters, the way it is written
//   Scale          local scale, linear
//   Active         the node's active flag, stepped (a key holds until the next)
// Before the first key a curve holds the first value, after the last the last.
// Use one of Rotation and EulerRotation per path in a clip: both write the
// node's rotation, and the later curve wins.
//
// Times are seconds from the clip's start. Length() is the latest key or event
// time, or the length set with SetLength if that is longer.
//
// Events: at its time an event sends its function name and argument to the
// components of the animator's node (Node::SendMessage), once each time the
// playhead crosses it; see Animator for the exact rule.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Message.h"

namespace engine {

enum class AnimationProperty { Position, Rotation, EulerRotation, Scale, Active };

struct AnimationKey {
    float time = 0;
    // xyz for vectors and Euler angles, xyzw for a quaternion, x (0 or 1) for active.
    glm::vec4 value{0.0f};
};

struct AnimationCurve {
    std::string path;
    AnimationProperty property = AnimationProperty::Position;
    std::vector<AnimationKey> keys;  // sorted by time, one key per time

    // The value at `time`, in the form the node takes it: xyz for position and
    // scale, a quaternion (x, y, z, w) for both rotation kinds, x = 0 or 1 for active.
    glm::vec4 Sample(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    MessageArg argument;
};

class AnimationClip {
  public:
    explicit AnimationClip(std::string name = "Clip") : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }
    // A looping clip wraps its time; a clip that does not loop holds its last pose.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // A key at a time that already has one replaces it. Negative times count as 0.
    AnimationClip& AddPositionKey(std::string_view path, float time, const glm::vec3& position);
    AnimationClip& AddRotationKey(std::string_view path, float time, const glm::quat& rotation);
    AnimationClip& AddEulerKey(std::string_view path, float time, const glm::vec3& degrees);
    AnimationClip& AddScaleKey(std::string_view path, float time, const glm::vec3& scale);
    AnimationClip& AddActiveKey(std::string_view path, float time, bool active);
    // Events at the same time fire in the order they were added.
    AnimationClip& AddEvent(float time, std::string functionName, MessageArg argument = {});

    const std::vector<AnimationCurve>& Curves() const { return curves_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }  // sorted by time

  private:
    AnimationClip& AddKey(std::string_view path, AnimationProperty property, float time,
                          const glm::vec4& value);

    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
