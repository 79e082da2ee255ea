#include "game/gun/PlayerCharMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/lib/TransformPathUtil.h"

namespace game {

PlayerCharMotion::AimPose PlayerCharMotion::AimPoseFor(const glm::vec3& v) {
    const float a = glm::degrees(std::atan2(v.y, v.x));
    if (a > -90.0f && a < 90.0f) return {true, "IdleLeft", (a + 90.0f) / 180.0f};
    const float a2 = a >= 90.0f ? a : a + 360.0f;
    return {false, "IdleRight", (270.0f - a2) / 180.0f};
}

const PlayerCharMotion::WeaponPose& PlayerCharMotion::PoseFor(int bone, int layout) const {
    const WeaponPose* table[3][3] = {{&weapon_Left, &weapon_Right, &weapon_Idle},
                                     {&weapon_Left_1, &weapon_Right_1, &weapon_Idle_1},
                                     {&weapon_Left_2, &weapon_Right_2, &weapon_Idle_2}};
    return *table[std::clamp(layout, 0, 2)][std::clamp(bone, 0, 2)];
}

void PlayerCharMotion::Init() {
    engine::Node* root = GetNode();
    if (engine::Node* n = TransformPathUtil::GetChildTransform(root, AnimatorPath))
        animator = n->GetComponent<engine::Animator>();

    const std::string* paths[3][3] = {
        {&WeaponParentPath_Left, &WeaponParentPath_Right, &WeaponParentPath_Idle},
        {&WeaponParentPath_Left_1, &WeaponParentPath_Right_1, &WeaponParentPath_Idle_1},
        {&WeaponParentPath_Left_2, &WeaponParentPath_Right_2, &WeaponParentPath_Idle_2}};
    // The left forearm decides the layout; the other two bones are taken as found.
    for (boneType = 0; boneType < 3; ++boneType) {
        weaponParentLeft = TransformPathUtil::GetChildTransform(root, *paths[boneType][0]);
        weaponParentRight = TransformPathUtil::GetChildTransform(root, *paths[boneType][1]);
        weaponParentIdle = TransformPathUtil::GetChildTransform(root, *paths[boneType][2]);
        if (weaponParentLeft || boneType == 2) break;
    }
    if (!weaponParentLeft)
        engine::Log::Warning("PlayerCharMotion: '" + root->Name() + "' has no arm bones");

    if (WeaponOriginal) {
        engine::Node* gun =
            engine::Instantiate(*WeaponOriginal, weaponParentLeft ? weaponParentLeft.Get() : root);
        gun->SetActive(true);
        weapon = gun;
    }

    engine::Node* center = root->CreateChild("CenterPoint");
    center->SetLocalPosition(centerLocalPos);
    center->SetLocalScale(glm::vec3(1.0f));
    centerObject = center;
}

void PlayerCharMotion::SetBoolDirect(const std::string& k, bool b) {
    if (animator) animator->SetBool(k, b);
}

void PlayerCharMotion::Update() {
    if (aiming)
        PoseAiming();
    else
        PoseIdle();
}

void PlayerCharMotion::PlaceWeapon(engine::Node* bone, const WeaponPose& pose) {
    engine::Node* gun = weapon.Get();
    if (!gun) return;
    // A skin without the bone keeps the gun on the avatar itself.
    engine::Node* parent = bone ? bone : GetNode();
    // Re-parent only on a change: moving a node makes every phase rebuild its list.
    if (gun->Parent() != parent) gun->SetParent(parent, false);
    gun->SetLocalScale(pose.scale);
    gun->SetLocalPosition(pose.pos);
    gun->SetLocalEulerAngles(pose.rotate);
}

void PlayerCharMotion::PoseAiming() {
    const AimPose aim = AimPoseFor(v0);
    engine::Node* bone = aim.left ? weaponParentLeft.Get() : weaponParentRight.Get();
    if (animator) {
        animator->SetFloat(AnimationSpeedHash, 0.0f);
        animator->SetBool(AimingHash, true);
    }
    PlaceWeapon(bone, PoseFor(aim.left ? 0 : 1, boneType));
    if (animator) animator->Play(aim.state, 0, aim.normalizedTime);
}

void PlayerCharMotion::PoseIdle() {
    if (animator) {
        animator->SetFloat(AnimationSpeedHash, 1.0f);
        animator->SetBool(AimingHash, false);
    }
    PlaceWeapon(weaponParentIdle.Get(), PoseFor(2, boneType));
}

}  // namespace game
