#pragma once
// PlayerCharMotion: poses the player's avatar. Stage switching adds it to a
// freshly cloned skin, hands it the gun template and calls Init, which finds
// the arm bones of whichever of the three skeleton layouts the skin uses,
// puts a clone of the gun into the left hand and makes the muzzle node
// "CenterPoint" that water leaves from.
//
// Each frame it poses for aiming or for idling, as `aiming` says:
//  - aiming: the arm on the side of the shot carries the gun (the left
//    forearm for shots to the screen's right, the right forearm otherwise)
//    and the avatar's state "IdleLeft" or "IdleRight" is sampled, speed 0,
//    at the normalised time of the shot's angle: its clip is a table of arm
//    poses from pointing down (0) to pointing up (1);
//  - idling: the gun goes back to the idle bone and the animator plays its
//    own idle states at speed 1.
// The stage writes `v0` (the gun's launch velocity) and `aiming` on each
// physics tick; between ticks the last values hold.
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class PlayerCharMotion : public engine::Component {
  public:
    // Where the gun sits under a bone: local position, local Euler rotation
    // (degrees) and local scale.
    struct WeaponPose {
        glm::vec3 pos;
        glm::vec3 rotate;
        glm::vec3 scale;
    };
    // Which arm and state a shot direction asks for.
    struct AimPose {
        bool left;  // left forearm and "IdleLeft"; else right forearm and "IdleRight"
        const char* state;
        float normalizedTime;
    };

    // ---- bone paths from the avatar root, for skeleton layouts 0, 1, 2 ---------
    std::string WeaponParentPath_Left =
        "GameObject/anim_root/Character1_Reference/Character1_Hips/Character1_Spine/"
        "Character1_Spine1/Character1_Spine2/Character1_LeftShoulder/Character1_LeftArm/"
        "Character1_LeftForeArm";
    std::string WeaponParentPath_Right =
        "GameObject/anim_root/Character1_Reference/Character1_Hips/Character1_Spine/"
        "Character1_Spine1/Character1_Spine2/Character1_RightShoulder/Character1_RightArm/"
        "Character1_RightForeArm";
    std::string WeaponParentPath_Idle = "GameObject/anim_root/Character1_Reference/Character1_Hips";
    std::string WeaponParentPath_Left_1 =
        "GameObject/*/_root/center/Character1_Hips/Character1_Spine/Character1_Spine1/"
        "Character1_Spine2/Character1_LeftShoulder/Character1_LeftArm/Character1_LeftForeArm";
    std::string WeaponParentPath_Right_1 =
        "GameObject/*/_root/center/Character1_Hips/Character1_Spine/Character1_Spine1/"
        "Character1_Spine2/Character1_RightShoulder/Character1_RightArm/Character1_RightForeArm";
    std::string WeaponParentPath_Idle_1 = "GameObject/*/_root/center/Character1_Hips";
    std::string WeaponParentPath_Left_2 =
        "GameObject/*/basic_rig/basic_rig Pelvis/basic_rig Spine/basic_rig Spine1/"
        "basic_rig L Clavicle/basic_rig L UpperArm/basic_rig L Forearm";
    std::string WeaponParentPath_Right_2 =
        "GameObject/*/basic_rig/basic_rig Pelvis/basic_rig Spine/basic_rig Spine1/"
        "basic_rig R Clavicle/basic_rig UpperArm/basic_rig R Forearm";
    std::string WeaponParentPath_Idle_2 = "GameObject/*/basic_rig";
    std::string AnimatorPath = "GameObject/*";

    // ---- gun poses per bone and layout ------------------------------------------
    static constexpr glm::vec3 kWeaponScale{0.5f, 0.5f, 0.5f};
    WeaponPose weapon_Left{{-0.30732164f, -0.06855305f, -0.08995892f},
                           {300.82333f, 9.4205885f, 7.438725f},
                           kWeaponScale};
    WeaponPose weapon_Right{
        {0.238f, -0.095f, -0.069f}, {276.12622f, 285.12415f, 206.10054f}, kWeaponScale};
    WeaponPose weapon_Idle{{-0.064f, 0.143f, -0.008f}, {0.0f, 269.49f, 180.0f}, kWeaponScale};
    WeaponPose weapon_Left_1{
        {-0.217f, -0.061f, -0.036f}, {300.82333f, 9.4205885f, 7.438724f}, kWeaponScale};
    WeaponPose weapon_Right_1{{-0.21946193f, -0.09532874f, 0.0071689347f},
                              {288.1788f, 293.76135f, 39.105392f},
                              kWeaponScale};
    WeaponPose weapon_Idle_1{{-0.075f, -0.226f, 0.063f}, {0.0f, 0.0f, 0.0f}, kWeaponScale};
    WeaponPose weapon_Left_2{
        {-0.217f, -0.061f, -0.036f}, {300.82333f, 9.4205885f, 7.438724f}, kWeaponScale};
    WeaponPose weapon_Right_2{{-0.21946193f, -0.09532874f, 0.0071689347f},
                              {288.1788f, 293.76135f, 39.105392f},
                              kWeaponScale};
    WeaponPose weapon_Idle_2{{0.15f, 0.04f, 0.11f}, {0.0f, 180.0f, 270.0f}, kWeaponScale};

    // The muzzle, under the avatar root: water leaves from here, not from the gun.
    glm::vec3 centerLocalPos{0.0f, 1.098f, 0.0f};

    // ---- set by stage switching and the stage ------------------------------------
    engine::Handle<engine::Node> WeaponOriginal;
    glm::vec3 v0{0.0f};
    bool aiming = false;

    // ---- found and made by Init ---------------------------------------------------
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Node> weapon;
    engine::Handle<engine::Node> centerObject;
    engine::Handle<engine::Node> weaponParentLeft;
    engine::Handle<engine::Node> weaponParentRight;
    engine::Handle<engine::Node> weaponParentIdle;
    int boneType = 0;

    static constexpr int AimingHash = engine::Animator::StringToHash("aiming");
    static constexpr int AnimationSpeedHash = engine::Animator::StringToHash("animation_speed");

    void Init();
    // Sets a bool parameter of the avatar's animator ("lose", "landing").
    void SetBoolDirect(const std::string& k, bool b);
    engine::Node* ShootCenter() const { return centerObject.Get(); }
    void SetShootCenter(engine::Node* node) { centerObject = node; }

    // The arm, state and normalised time for a launch velocity: the angle
    // a = atan2(v.y, v.x) runs the left arm from -90 (time 0) through 0 (0.5)
    // to 90 (1); every other angle runs the right arm from 270 (down, 0)
    // through 180 (0.5) to 90 (up, 1). A zero velocity is level to the right.
    static AimPose AimPoseFor(const glm::vec3& v0);
    const WeaponPose& PoseFor(int bone, int layout) const;  // bone: 0 left, 1 right, 2 idle

    void Update() override;

  private:
    void PoseAiming();
    void PoseIdle();
    void PlaceWeapon(engine::Node* bone, const WeaponPose& pose);
};

}  // namespace game
