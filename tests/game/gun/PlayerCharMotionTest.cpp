// The avatar's pose: which arm and arm pose a shot asks for, the skeleton
// layout found by path, the gun moved between bones and the muzzle node.
#include "game/gun/PlayerCharMotion.h"

#include <gtest/gtest.h>

#include <sstream>

#include "GunTestScene.h"
#include "engine/anim/AnimatorController.h"

using namespace engine;
using game::PlayerCharMotion;
using gun_test::GunScene;

namespace {

// Makes every node of a slash path below root (existing ones reused).
Node* MakePath(Node* root, const std::string& path) {
    // The path is cut at each slash, so "GameObject/model" takes two steps down. An empty path
    // takes none and returns root itself.
    std::stringstream ss(path);
    std::string name;
    Node* n = root;
    while (std::getline(ss, name, '/')) {
        Node* child = n->FindChild(name);
        // Reusing a child matters because the bone paths can share their first nodes: without it a
        // second path would grow a twin branch with the same names, and a lookup by path could end
        // in the wrong one.
        n = child ? child : n->CreateChild(name);
    }
    return n;
}

// A skeleton of one layout: the three bones, and an animator with the
// avatar's parameters and arm states on the model node.
Node* Skeleton(Scene& scene, int layout, const char* model) {
    // Made on the stack and on no node, only to read the default paths of its fields. The table
    // below points into it, so it has to live until the loop over the bones is done.
    const PlayerCharMotion paths;
    // The row is the layout number that Init is expected to report in boneType; the columns are
    // the left, right and idle bone.
    const std::string* bones[3][3] = {
        {&paths.WeaponParentPath_Left, &paths.WeaponParentPath_Right, &paths.WeaponParentPath_Idle},
        {&paths.WeaponParentPath_Left_1, &paths.WeaponParentPath_Right_1,
         &paths.WeaponParentPath_Idle_1},
        {&paths.WeaponParentPath_Left_2, &paths.WeaponParentPath_Right_2,
         &paths.WeaponParentPath_Idle_2}};
    Node* root = scene.CreateRoot("Avatar");
    MakePath(root, std::string("GameObject/") + model);
    for (const std::string* p : bones[layout]) {
        std::string path = *p;
        if (auto star = path.find('*'); star != std::string::npos) path.replace(star, 1, model);
        MakePath(root, path);
    }
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("aiming");
    c->AddBool("lose");
    // Every arm state is scaled by this parameter. At 1 the states play; at 0 they hold the time
    // they were set to, which is how an aimed arm stands still.
    c->AddFloat("animation_speed", 1.0f);
    c->AddState(0, "Idle").SpeedParameter("animation_speed");
    c->AddState(0, "IdleLeft").SpeedParameter("animation_speed");
    c->AddState(0, "IdleRight").SpeedParameter("animation_speed");
    // Find must succeed here, which it does because the MakePath call at the top made the model
    // node.
    root->Find(std::string("GameObject/") + model)->AddComponent<Animator>(c);
    return root;
}

}  // namespace

TEST(PlayerCharMotionTest, TheShotsAngleChoosesTheArmAndTheArmPose) {
    struct Case {
        const char* what;
        glm::vec3 v0;
        bool left;
        const char* state;
        float time;
    };
    const float r = std::sqrt(0.5f);
    // The times follow 0.5 + elevation / 180 degrees: level gives 0.5, 45 degrees up gives 0.75
    // and straight down gives 0. A positive x takes the left arm. Vertical shots have x = 0 and go
    // with the right arm, while a zero vector has no direction and gets the level left pose.
    const Case cases[] = {
        {"right", {15, 0, 0}, true, "IdleLeft", 0.5f},
        {"up and right", {r, r, 0}, true, "IdleLeft", 0.75f},
        {"down and right", {r, -r, 0}, true, "IdleLeft", 0.25f},
        {"left", {-15, 0, 0}, false, "IdleRight", 0.5f},
        {"up and left", {-r, r, 0}, false, "IdleRight", 0.75f},
        {"down and left", {-r, -r, 0}, false, "IdleRight", 0.25f},
        {"straight up", {0, 15, 0}, false, "IdleRight", 1.0f},
        {"straight down", {0, -15, 0}, false, "IdleRight", 0.0f},
        {"no aim", {0, 0, 0}, true, "IdleLeft", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pose = PlayerCharMotion::AimPoseFor(c.v0);
        EXPECT_EQ(pose.left, c.left);
        // The state is a C string, so its characters are compared and not its address.
        EXPECT_STREQ(pose.state, c.state);
        EXPECT_NEAR(pose.normalizedTime, c.time, 1e-5f);
    }
}

TEST(PlayerCharMotionTest, InitFindsTheLayoutByTheLeftForearmAndMakesTheMuzzle) {
    for (int layout : {0, 1, 2}) {
        SCOPED_TRACE(layout);
        // A new scene for each layout keeps the bones of one skeleton out of the search for the
        // next.
        GunScene s;
        Node* gun = s.templates->CreateChild("Gun");
        Node* avatar = Skeleton(s.scene, layout, layout == 0 ? "anim_root" : "model");
        auto* motion = avatar->AddComponent<PlayerCharMotion>();
        motion->WeaponOriginal = gun;
        // The gun has to be given before Init, as it is expected to hang on the left bone as soon
        // as Init returns, with no frame run.
        motion->Init();
        EXPECT_EQ(motion->boneType, layout);
        // Asserted, not just expected: a null bone would make the parent check further down
        // meaningless.
        ASSERT_NE(motion->weaponParentLeft, nullptr);
        EXPECT_NE(motion->weaponParentRight, nullptr);
        EXPECT_NE(motion->weaponParentIdle, nullptr);
        EXPECT_NE(motion->animator, nullptr);
        ASSERT_NE(motion->weapon, nullptr);
        EXPECT_EQ(motion->weapon->Parent(), motion->weaponParentLeft.Get());
        EXPECT_TRUE(motion->weapon->ActiveSelf());
        ASSERT_NE(motion->ShootCenter(), nullptr);
        EXPECT_EQ(motion->ShootCenter()->Name(), "CenterPoint");
        EXPECT_EQ(motion->ShootCenter()->Parent(), avatar);
        EXPECT_EQ(motion->ShootCenter()->LocalPosition(), glm::vec3(0, 1.098f, 0));
    }
}

TEST(PlayerCharMotionTest, ASkinWithoutArmsFallsBackToTheLastLayoutAndKeepsTheGun) {
    GunScene s;
    Node* avatar = s.scene.CreateRoot("Avatar");
    // Only the model node is made: no bones and no animator, so both Init and the aiming frame
    // must cope without them.
    avatar->CreateChild("GameObject")->CreateChild("model");
    auto* motion = avatar->AddComponent<PlayerCharMotion>();
    motion->WeaponOriginal = s.templates->CreateChild("Gun");
    motion->Init();
    EXPECT_EQ(motion->boneType, 2);
    ASSERT_NE(motion->weapon, nullptr);
    motion->aiming = true;
    s.Frame();
    // With no arm bone to move to, the gun stays directly under the avatar.
    EXPECT_EQ(motion->weapon->Parent(), avatar);
}

TEST(PlayerCharMotionTest, TheGunMovesToTheShotsArmAndBackToTheIdleBoneInOneFrame) {
    GunScene s;
    Node* avatar = Skeleton(s.scene, 1, "model");
    auto* motion = avatar->AddComponent<PlayerCharMotion>();
    motion->WeaponOriginal = s.templates->CreateChild("Gun");
    motion->Init();
    Animator* animator = motion->animator.Get();

    motion->aiming = true;
    // Up and to the left at 45 degrees: x is negative, so the right arm, at 0.5 + 45 / 180 = 0.75.
    motion->v0 = {-10, 10, 0};
    s.Frame();
    EXPECT_EQ(motion->weapon->Parent(), motion->weaponParentRight.Get());
    // The offset belongs to both the bone and the layout: the skeleton is layout 1, hence the
    // fields ending in _1.
    EXPECT_EQ(motion->weapon->LocalPosition(), motion->weapon_Right_1.pos);
    EXPECT_EQ(motion->weapon->LocalScale(), glm::vec3(0.5f));
    auto info = animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("IdleRight"));
    EXPECT_NEAR(info.normalizedTime, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("animation_speed"), 0.0f);
    EXPECT_TRUE(animator->GetBool("aiming"));
    // With the speed at 0, five more frames must not carry the state past 0.75.
    s.Frame(5);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.75f, 1e-4f) << "stands still";

    // Still aiming, so the gun goes straight from one arm to the other without a stop at the idle
    // bone.
    motion->v0 = {10, 0, 0};
    s.Frame();
    EXPECT_EQ(motion->weapon->Parent(), motion->weaponParentLeft.Get());
    EXPECT_EQ(motion->weapon->LocalPosition(), motion->weapon_Left_1.pos);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("IdleLeft"));

    motion->aiming = false;
    s.Frame();
    EXPECT_EQ(motion->weapon->Parent(), motion->weaponParentIdle.Get());
    EXPECT_EQ(motion->weapon->LocalPosition(), motion->weapon_Idle_1.pos);
    // The speed has to come back to 1, or the idle state would stay frozen as the aimed pose was.
    EXPECT_FLOAT_EQ(animator->GetFloat("animation_speed"), 1.0f);
    EXPECT_FALSE(animator->GetBool("aiming"));

    // Checked without a frame in between: the flag reaches the animator within the call.
    motion->SetBoolDirect("lose", true);
    EXPECT_TRUE(animator->GetBool("lose"));
}
