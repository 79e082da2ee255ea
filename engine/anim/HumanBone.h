#pragma once
// The humanoid bones an animator can name. The map itself lives on the
// Animator (SetBone / GetBoneTransform); a rig built in code fills it in when
// it builds the skeleton, so game code finds the hips or a leg without knowing
// the rig's node names.
namespace engine {

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Head,
    LeftUpperLeg,
    RightUpperLeg,
    LeftUpperArm,
    RightUpperArm,
    LeftHand,
    RightHand,
    Count
};

constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

}  // namespace engine
