/*
 * Builds one character model per row of a skin table: a named bone tree with an animator, dressed
 * in flat outlined shapes. FillAvatarSource walks the table, and for each row BuildModel makes the
 * skeleton first and then hangs legs, torso, arms and head on the holders the skeleton returns.
 * Animation clips find bones by path, so the paths in PathsOf and the names in BuildSkeleton have
 * to change together. Models of the same layout share one cached controller, and the layout number
 * also picks the body proportions and gun poses. Overlap is settled by sibling order, plus small z
 * offsets for arms, guns and hands.
 */
#include "content/templates/Avatars.h"

// Index
//   - skin table: colours and parts of every skin
//   - rig: bones by rest position, fixed frames for the gun's bones
//   - bodies: the three base skeletons and their animator controllers
//   - dressing: legs, torso, arms, head, hats, faces, outfits

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ShapeRenderer.h"
#include "game/frame/GlobalObject.h"
#include "game/gun/AvatarSrc.h"
#include "game/gun/PlayerCharMotion.h"

namespace content {
namespace {

using engine::Color;
using engine::ColorFromHex;
using engine::Node;
using engine::ShapeRenderer;

// ---- skin table ------------------------------------------------------------------

enum class Hat {
    None,
    Cap,
    SwimCap,
    // Hood and RainHood put a disc behind the head, drawn by DressHead; only RainHood adds a part
    // in front, in DressHat.
    Hood,
    RainHood,
    ChefHat,
    Crown,
    Helmet,
    // Bubble also changes the hands: DressArm paints them in the trouser colour, as gloves.
    Bubble,
    Tricorn,
    Antenna
};
// Long is the one style drawn behind the head; Short, Tuft and Spiky are drawn in front of it.
enum class Hair { None, Short, Tuft, Spiky, Long };
// Robot and Ghost replace the usual eyes and mouth in DressEyes and change the head shape in
// DressHead. The others except Plain are laid over the normal eyes by DressFace.
enum class Face { Plain, Goggles, NinjaMask, EyePatch, DiverMask, Sunglasses, Robot, Ghost };
// Sheet replaces both shirt and legs. Coat and Robe lengthen the shirt downwards; the others
// except Plain only add details on top of it.
enum class Outfit { Plain, Overalls, Stripe, Belt, Cross, Apron, Armor, Panel, Robe, Sheet, Coat };

// One row of the skin table. The rows are filled by position, so the order of these fields is the
// order of the columns below.
struct SkinLook {
    const char* name;
    // Index from 0 to 2 into kBodies, also used for the bone names, the controller and the gun
    // poses. Nothing checks its range.
    int layout;
    // Some colours serve several parts: hatColor also paints the goggle strap and the ninja mask,
    // hair also the beard, and shirt the rim of the diver mask.
    Color skin, shirt, pants, shoes, hair, hatColor, accent;
    Hat hat;
    Hair hairStyle;
    Face face;
    Outfit outfit;
    // Last and with a default, so that rows without a beard can leave it out.
    bool beard = false;
};

Color Hex(uint32_t rgb) {
    return ColorFromHex(rgb);
}

const Color kPeach = Hex(0xffd3b0), kTan = Hex(0xe0a878), kBrown = Hex(0xa86b46),
            kMetal = Hex(0xb0bec5), kSheet = Hex(0xf5f7fa);

// The row order is the order of the models under the source node and of AvatarSkins, so moving a
// row moves both. The table copies kPeach and the other colour constants on the first call, which
// therefore has to come after they are initialised. Rows whose hat and face don't use hatColor
// carry black there, as char_mint does.
const std::vector<SkinLook>& Looks() {
    static const std::vector<SkinLook> looks = {
        {"char_splash", 0, kPeach, Hex(0xffca28), Hex(0x1e88e5), Hex(0xffffff), Hex(0x6d4c41),
         Hex(0x1e88e5), Hex(0xffeb3b), Hat::Cap, Hair::Short, Face::Plain, Outfit::Overalls},
        {"char_lemon", 1, kPeach, Hex(0xfdd835), Hex(0x283593), Hex(0xfdd835), Hex(0x212121),
         Hex(0xfdd835), Hex(0xf9a825), Hat::RainHood, Hair::Tuft, Face::Plain, Outfit::Coat},
        {"char_mint", 2, kTan, Hex(0x4db6ac), Hex(0x26a69a), Hex(0xffffff), Hex(0xff8a65),
         Hex(0x000000), Hex(0xffffff), Hat::None, Hair::Spiky, Face::Plain, Outfit::Stripe},
        {"char_coral", 0, kTan, Hex(0xff7f6e), Hex(0xff7f6e), Hex(0xffab91), Hex(0x3e2723),
         Hex(0xff5252), Hex(0x4fc3f7), Hat::SwimCap, Hair::None, Face::Goggles, Outfit::Stripe},
        {"char_grape", 1, kPeach, Hex(0x7e57c2), Hex(0x5e35b1), Hex(0x311b92), Hex(0x4a148c),
         Hex(0x000000), Hex(0xffca28), Hat::None, Hair::Short, Face::DiverMask, Outfit::Belt},
        {"char_tangerine", 2, kBrown, Hex(0xff9800), Hex(0xe53935), Hex(0xffffff), Hex(0xffe082),
         Hex(0x000000), Hex(0xffffff), Hat::None, Hair::Tuft, Face::Sunglasses, Outfit::Cross},
        {"char_ninja", 0, kPeach, Hex(0x283593), Hex(0x1a237e), Hex(0x1a237e), Hex(0x000000),
         Hex(0x1a237e), Hex(0xe53935), Hat::Hood, Hair::None, Face::NinjaMask, Outfit::Belt},
        {"char_robot", 2, kMetal, Hex(0x90a4ae), Hex(0x607d8b), Hex(0x455a64), Hex(0x000000),
         Hex(0xff5252), Hex(0x00e5ff), Hat::Antenna, Hair::None, Face::Robot, Outfit::Panel},
        {"char_pirate", 1, kTan, Hex(0xfafafa), Hex(0x3e2723), Hex(0x212121), Hex(0x212121),
         Hex(0x263238), Hex(0xe53935), Hat::Tricorn, Hair::Long, Face::EyePatch, Outfit::Stripe,
         true},
        {"char_chef", 1, kPeach, Hex(0xffffff), Hex(0x78909c), Hex(0x37474f), Hex(0x8d6e63),
         Hex(0xffffff), Hex(0xe53935), Hat::ChefHat, Hair::Short, Face::Plain, Outfit::Apron, true},
        {"char_knight", 0, kPeach, Hex(0xcfd8dc), Hex(0x90a4ae), Hex(0x546e7a), Hex(0x000000),
         Hex(0xcfd8dc), Hex(0xe53935), Hat::Helmet, Hair::None, Face::Plain, Outfit::Armor},
        {"char_astronaut", 2, kPeach, Hex(0xf5f5f5), Hex(0xeeeeee), Hex(0x78909c), Hex(0x5d4037),
         Hex(0xb3e5fc), Hex(0xff7043), Hat::Bubble, Hair::Short, Face::Plain, Outfit::Panel},
        {"char_king", 1, kPeach, Hex(0xc62828), Hex(0xffca28), Hex(0x6d4c41), Hex(0xeeeeee),
         Hex(0xffc107), Hex(0xffffff), Hat::Crown, Hair::Short, Face::Plain, Outfit::Robe, true},
        {"char_ghost", 2, kSheet, kSheet, kSheet, kSheet, Hex(0x000000), Hex(0x000000),
         Hex(0xb39ddb), Hat::None, Hair::None, Face::Ghost, Outfit::Sheet},
    };
    return looks;
}

// Colour of the outlines and of dark features such as eyes, straps and the sunglasses' bridge.
const Color kInk = ColorFromHex(0x37474f);
// Outline width in model units; the largest head has a radius of 0.21, about ten times as much.
constexpr float kLine = 0.02f;

// Depths in front of the body (which is at 0): arms over the torso and head,
// the gun over the arm, the hand over the gun's grip.
constexpr float kArmZ = -0.02f;
// Smaller z is nearer the viewer, so the order has to stay hand, gun, sleeve, body: -0.06, -0.05,
// -0.02, 0.
constexpr float kGunZ = -0.05f;
constexpr float kHandZ = -0.06f;

// ---- rig -------------------------------------------------------------------------

glm::quat Euler(const glm::vec3& degrees) {
    // The node's own convention, so frames cancel the poses exactly.
    Node scratch("scratch");
    scratch.SetLocalEulerAngles(degrees);
    return scratch.LocalRotation();
}

// Positive angles turn counterclockwise: 90 takes an arm lying along +x to point up along +y.
glm::quat RotZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

// Bones are placed by their rest position in the model (or in the frame of an
// arm), as if no bone were turned. A bone may carry a fixed frame: its own
// rotation, which its children and looks undo, so the frame turns only what
// is parented to it later (the gun).
class Rig {
  public:
    // Converts a rest position and frame in model axes into the parent's local values. Undoing the
    // parent's frame cancels its turn, so at rest the bone stands exactly at `at`, turned by
    // `frame`. For instance, layout 0's hips are turned and moved to the hand for the idle gun,
    // yet the spine below them still comes out upright at height 0.28. The parent has to be made
    // by this rig, or sit unturned at the model's origin, since an unknown node counts as that.
    Node* Bone(Node* parent, const std::string& name, glm::vec3 at,
               glm::quat frame = {1, 0, 0, 0}) {
        Node* n = parent->CreateChild(name);
        const glm::quat undo = glm::inverse(Frame(parent));
        n->SetLocalPosition(undo * (at - Rest(parent)));
        n->SetLocalRotation(undo * frame);
        rest_[n] = at;
        frame_[n] = frame;
        return n;
    }
    // A bone whose rest position is given in its parent's own axes (the arms).
    Node* LocalBone(Node* parent, const std::string& name, glm::vec3 offset, glm::quat frame) {
        // Offset and frame are used as they are, without looking up the parent, so this works
        // under an upper arm the rig doesn't know. The rest position is recorded as zero, so
        // positions of later children would count from this bone.
        Node* n = parent->CreateChild(name);
        n->SetLocalPosition(offset);
        n->SetLocalRotation(frame);
        rest_[n] = glm::vec3(0);
        frame_[n] = frame;
        return n;
    }
    // A holder for shapes, in the bone's unturned axes, placed at a rest position.
    Node* Look(Node* bone, const std::string& name, glm::vec3 at) {
        // Undoing the bone's frame leaves the holder unturned at rest. That is why only its
        // position is recorded: the default frame, no rotation, is already right for it.
        Node* n = bone->CreateChild(name);
        const glm::quat undo = glm::inverse(Frame(bone));
        n->SetLocalPosition(undo * (at - Rest(bone)));
        n->SetLocalRotation(undo);
        rest_[n] = at;
        return n;
    }
    // A node the rig hasn't recorded counts as standing at the origin, which fits the animator's
    // node that the first bones hang from.
    glm::vec3 Rest(Node* n) const {
        auto it = rest_.find(n);
        return it == rest_.end() ? glm::vec3(0) : it->second;
    }

  private:
    // Bones without an entry count as unturned, so their children need no correction.
    glm::quat Frame(Node* n) const {
        auto it = frame_.find(n);
        return it == frame_.end() ? glm::quat(1, 0, 0, 0) : it->second;
    }
    // Keyed by node pointers the rig doesn't own. A rig serves a single BuildModel call, so
    // entries of different models don't mix.
    std::map<Node*, glm::vec3> rest_;
    std::map<Node*, glm::quat> frame_;
};

// The frame that makes a gun posed under the bone with `pose` turn by
// `wanted` relative to the bone's unturned axes: frame · pose = wanted.
glm::quat GunFrame(const game::PlayerCharMotion::WeaponPose& pose, glm::quat wanted) {
    // Solves the equation above for the frame by multiplying with the pose's inverse on the right;
    // the order matters, as rotations don't commute. A pose of 90 degrees about z with no wanted
    // turn gives a frame of -90 about z.
    return wanted * glm::inverse(Euler(pose.rotate));
}

// ---- bodies ------------------------------------------------------------------------

struct BodyShape {
    // Also part of the path to the animator, so renaming it moves that node for code that looks it
    // up.
    const char* model;  // the animator's node under "GameObject"
    // Lengths in model units, with heights measured from the floor. headY is the head's centre and
    // headR its radius; shoulderX is the distance from the middle, mirrored for the right arm.
    float hipY, legW, torsoW, torsoH, torsoCorner, shoulderY, shoulderX, armLen, armW, headY, headR;
};

// Indexed by layout, so the order has to match the cases in PathsOf and BuildSkeleton. The third
// body's corner of 0.23 is half its torso height of 0.46, which rounds its sides fully.
const BodyShape kBodies[3] = {
    {"anim_root", 0.24f, 0.12f, 0.36f, 0.34f, 0.12f, 0.50f, 0.15f, 0.25f, 0.1f, 0.76f, 0.21f},
    {"body_slim", 0.34f, 0.1f, 0.3f, 0.38f, 0.1f, 0.64f, 0.13f, 0.3f, 0.085f, 0.86f, 0.16f},
    {"body_round", 0.15f, 0.13f, 0.5f, 0.46f, 0.23f, 0.44f, 0.21f, 0.24f, 0.1f, 0.76f, 0.19f},
};

// Arm angles at rest: hanging, a little away from the body.
constexpr float kLeftRest = -80.0f;
// The mirror image of the left arm: 180 - (-80) = 260. It is the same direction as -100, but
// writing 260 lets the keys run down through 180, on the arm's outer side, instead of swinging
// across the body.
constexpr float kRightRest = 260.0f;

// Node paths, relative to the animator, that the clips move.
struct ClipPaths {
    // Scaling the spine carries torso, arms and head along; the legs hang from the hips and keep
    // their shape.
    std::string spine, head, armL, armR;
};

// Spells out the nesting that BuildSkeleton creates below the animator's node. A name changed in
// only one of the two places leaves the clip keys without their bone.
ClipPaths PathsOf(int layout) {
    if (layout == 2) {
        const std::string s1 = "basic_rig/basic_rig Pelvis/basic_rig Spine/basic_rig Spine1";
        return {"basic_rig/basic_rig Pelvis/basic_rig Spine", s1 + "/basic_rig Neck/basic_rig Head",
                s1 + "/basic_rig L Clavicle/basic_rig L UpperArm",
                s1 + "/basic_rig R Clavicle/basic_rig UpperArm"};
    }
    const std::string hips =
        layout == 0 ? "Character1_Reference/Character1_Hips" : "_root/center/Character1_Hips";
    // Layouts 0 and 1 differ only in what stands above the hips, so the rest of the path is
    // shared.
    const std::string s2 = hips + "/Character1_Spine/Character1_Spine1/Character1_Spine2";
    return {hips + "/Character1_Spine", s2 + "/Character1_Neck/Character1_Head",
            s2 + "/Character1_LeftShoulder/Character1_LeftArm",
            s2 + "/Character1_RightShoulder/Character1_RightArm"};
}

// Makes the controller on the first request for a layout and returns the same one afterwards.
// States and parameters are alike for the three layouts; only the bone paths in the clips differ.
std::shared_ptr<const engine::AnimatorController> ControllerFor(int layout) {
    static std::shared_ptr<const engine::AnimatorController> made[3];
    if (made[layout]) return made[layout];
    const ClipPaths p = PathsOf(layout);
    // Keys both arms at one time, as angles about z from +x. A symmetric pose has angles that add
    // up to 180, such as 25 and 155.
    auto arms = [&](engine::AnimationClip& c, float t, float left, float right) {
        c.AddEulerKey(p.armL, t, {0, 0, left});
        c.AddEulerKey(p.armR, t, {0, 0, right});
    };

    auto idle = std::make_shared<engine::AnimationClip>("Idle");
    idle->SetLoop(true);
    // A breath of 1.6 seconds that stretches the spine by 3.5 percent. First and last key are
    // equal, so the loop has no jump.
    for (auto [t, s] : {std::pair{0.0f, 1.0f}, {0.8f, 1.035f}, {1.6f, 1.0f}})
        idle->AddScaleKey(p.spine, t, {1, s, 1});
    // Idle keys the arms too, which brings them back to rest after a state that moved them.
    arms(*idle, 0, kLeftRest, kRightRest);

    // Tables of aiming poses: the arm's angle is the shot's, from straight
    // down at time 0 to straight up at the end (the right arm through 180).
    auto left = std::make_shared<engine::AnimationClip>("IdleLeft");
    // The angle is -90 + 180 · t: time 0.5 aims level at 0 degrees, and 0.75 aims at 45.
    left->AddEulerKey(p.armL, 0, {0, 0, -90}).AddEulerKey(p.armL, 1, {0, 0, 90});
    // The arm that isn't aiming gets a single key, so it hangs still for the whole table.
    left->AddEulerKey(p.armR, 0, {0, 0, kRightRest});
    auto right = std::make_shared<engine::AnimationClip>("IdleRight");
    // Runs the other way, 270 - 180 · t, so the same time gives the mirrored shot: 0.75 yields
    // 135, the mirror image of the left arm's 45.
    right->AddEulerKey(p.armR, 0, {0, 0, 270}).AddEulerKey(p.armR, 1, {0, 0, 90});
    right->AddEulerKey(p.armL, 0, {0, 0, kLeftRest});

    // The head nods between 12 and 18 degrees of tilt over two seconds, above a spine pressed to
    // 93 percent of its height.
    auto lose = std::make_shared<engine::AnimationClip>("Lose");
    lose->SetLoop(true);
    for (auto [t, tilt] : {std::pair{0.0f, 12.0f}, {1.0f, 18.0f}, {2.0f, 12.0f}})
        lose->AddEulerKey(p.head, t, {0, 0, tilt});
    lose->AddScaleKey(p.spine, 0, {1, 0.93f, 1});
    // Five degrees past straight down, so both arms hang slightly inwards; 275 mirrors -95.
    arms(*lose, 0, -95, 275);

    auto landing = std::make_shared<engine::AnimationClip>("Landing");
    // The squash takes 0.12 seconds: the body gets 8 percent wider and 16 percent lower while the
    // arms fly up from rest to just above level.
    landing->AddScaleKey(p.spine, 0, {1, 1, 1}).AddScaleKey(p.spine, 0.12f, {1.08f, 0.84f, 1});
    arms(*landing, 0, kLeftRest, kRightRest);
    arms(*landing, 0.12f, 25, 155);

    // The skin reveal's dance: both arms waving overhead out of step, a
    // squash-and-stretch bounce and the head swaying with it.
    auto happy = std::make_shared<engine::AnimationClip>("Happy");
    happy->SetLoop(true);
    // The columns are time, left arm, right arm, spine height and head tilt. When the left arm is
    // low at 40, the right is almost upright at 100; 0.2 seconds later the left stands at 95 and
    // the right is down at 160. The last row repeats the first pose to close the loop.
    for (auto [t, l, r, s, tilt] : {std::tuple{0.0f, 40.0f, 100.0f, 1.0f, 0.0f},
                                    {0.2f, 95.0f, 160.0f, 0.9f, 8.0f},
                                    {0.4f, 40.0f, 100.0f, 1.06f, 0.0f},
                                    {0.6f, 95.0f, 160.0f, 0.9f, -8.0f},
                                    {0.8f, 40.0f, 100.0f, 1.0f, 0.0f}}) {
        arms(*happy, t, l, r);
        // The width makes up for the height: a spine squashed to 0.9 becomes 1.1 wide, one
        // stretched to 1.06 becomes 0.94.
        happy->AddScaleKey(p.spine, t, {2.0f - s, s, 1});
        happy->AddEulerKey(p.head, t, {0, 0, tilt});
    }

    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("aiming");
    c->AddBool("lose");
    c->AddBool("landing");
    c->AddBool("happy");
    c->AddFloat("animation_speed", 1.0f);
    // The state names come from the clips, and the transitions below refer to them as text, so the
    // two have to agree. The six states share one speed parameter, 1 unless it is set.
    for (auto& clip : {idle, left, right, lose, landing, happy})
        c->AddState(0, clip->Name(), clip).SpeedParameter("animation_speed");
    // No transition here leads into the two aiming states, so other code has to start them.
    // "aiming" has to be true by then, or this condition sends the state straight back to Idle.
    c->AddTransition(0, "IdleLeft", "Idle").IfNot("aiming");
    c->AddTransition(0, "IdleRight", "Idle").IfNot("aiming");
    // Lose, Landing and Happy can be entered from any state and are held by their bool; clearing
    // it is what leads back to Idle.
    c->AddAnyStateTransition(0, "Lose").If("lose").Duration(0.2f);
    c->AddTransition(0, "Lose", "Idle").IfNot("lose");
    c->AddAnyStateTransition(0, "Landing").If("landing");
    c->AddTransition(0, "Landing", "Idle").IfNot("landing").Duration(0.15f);
    c->AddAnyStateTransition(0, "Happy").If("happy").Duration(0.15f);
    c->AddTransition(0, "Happy", "Idle").IfNot("happy").Duration(0.15f);
    // Stored only once it is complete; later models of this layout then reuse it.
    made[layout] = c;
    return c;
}

// The bones the dressing hangs shapes on.
struct Bones {
    // These are holders made for shapes, not the bones themselves, so their contents can be placed
    // in unturned axes whatever frame the bone carries.
    Node* hips;   // legs
    Node* spine;  // torso
    // Centred on the head, so face, hair and hat can be laid out in multiples of the head's
    // radius.
    Node* head;
    Node* armL;  // arm looks, in the arm's axes (along +x)
    Node* armR;
};

// Builds the skeleton of a layout under "GameObject" with the gun frames set
// up for the motion's pose sets of that layout.
Bones BuildSkeleton(Node* model, int layout, Rig& rig) {
    // Creates the bones from the root outwards, because the rig needs a parent's rest position and
    // frame before it can place a child. The gun-carrying bones get frames that cancel the
    // motion's own pose rotation.
    const BodyShape& b = kBodies[layout];
    // Made only to read its pose tables; the references below have to be used while it lives.
    // Index 0 is used for the left arm, 1 for the right and 2 for the idle gun.
    const game::PlayerCharMotion poses;
    const auto& poseL = poses.PoseFor(0, layout);
    const auto& poseR = poses.PoseFor(1, layout);
    const auto& poseI = poses.PoseFor(2, layout);

    // The animator sits on this node, and the clip paths start at its children.
    Node* anim = model->CreateChild("GameObject")->CreateChild(b.model);
    anim->AddComponent<engine::Animator>(ControllerFor(layout));

    // The idle gun lies along the left arm at rest, in its hand; the idle
    // bone is placed so its pose puts the grip there (its children undo it).
    const glm::vec3 shoulderL(b.shoulderX, b.shoulderY, 0);
    // The end of the hanging left arm. For layout 0 this is 0.15 + 0.25 · cos(-80°), about 0.19 to
    // the side, at a height of about 0.25.
    const glm::vec3 handRest =
        shoulderL + b.armLen * glm::vec3(std::cos(glm::radians(kLeftRest)),
                                         std::sin(glm::radians(kLeftRest)), 0);
    const glm::quat idleFrame = GunFrame(poseI, RotZ(kLeftRest));
    // The gun's pose offset is turned by the frame before it counts, so subtracting the turned
    // offset makes bone plus pose land exactly on the hand.
    const glm::vec3 idleAt = glm::vec3(handRest.x, handRest.y, kGunZ) - idleFrame * poseI.pos;

    const char* L = layout == 2 ? "basic_rig L " : "Character1_Left";
    const char* R = layout == 2 ? "basic_rig R " : "Character1_Right";
    Node* hips;
    Node* spineTop;
    Node* spine;
    std::string shoulder = "Shoulder", upper = "Arm", fore = "ForeArm";
    std::string rightUpper = std::string(R) + upper;
    if (layout == 2) {
        // In this layout the root itself carries the idle gun and so lies at the hand; the pelvis
        // takes back that shift and turn.
        Node* rigRoot = rig.Bone(anim, "basic_rig", idleAt, idleFrame);
        hips = rig.Bone(rigRoot, "basic_rig Pelvis", {0, b.hipY, 0});
        spine = rig.Bone(hips, "basic_rig Spine", {0, b.hipY + 0.04f, 0});
        spineTop = rig.Bone(spine, "basic_rig Spine1", {0, b.shoulderY, 0});
        shoulder = "Clavicle";
        upper = "UpperArm";
        fore = "Forearm";
        rightUpper = "basic_rig UpperArm";  // the rig names its right upper arm so
    } else {
        Node* base = layout == 0
                         ? rig.Bone(anim, "Character1_Reference", {0, 0, 0})
                         : rig.Bone(rig.Bone(anim, "_root", {0, 0, 0}), "center", {0, 0, 0});
        // Here the hips carry the idle gun instead. They are placed at the gun, not at hip height,
        // and the spine and legs below are still given in model positions.
        hips = rig.Bone(base, "Character1_Hips", idleAt, idleFrame);
        spine = rig.Bone(hips, "Character1_Spine", {0, b.hipY + 0.04f, 0});
        // Halfway between hip and shoulder height, which is 0.37 for layout 0. The bone carries no
        // shapes of its own but belongs to the clip paths.
        Node* spine1 = rig.Bone(spine, "Character1_Spine1", {0, (b.hipY + b.shoulderY) / 2, 0});
        spineTop = rig.Bone(spine1, "Character1_Spine2", {0, b.shoulderY, 0});
    }
    // Placed at the model's origin on the floor, so DressLegs can use heights from the ground.
    Node* legs = rig.Look(hips, "Legs", {0, 0, 0});
    // Legs first: the torso is drawn over their tops.
    legs->SetSiblingIndex(0);

    // Arms: the clips turn the upper arm; the forearm is the gun's frame,
    // placed so the gun's grip lands in the hand.
    const glm::vec3 hand(b.armLen, 0, kGunZ);
    auto arm = [&](const std::string& side, const std::string& upperName, float x, float rest,
                   const game::PlayerCharMotion::WeaponPose& pose, glm::quat wanted) {
        // The shoulder bone stays unturned, so the upper arm below it starts from the model's axes
        // and the clip angles can be read directly.
        Node* clav = rig.Bone(spineTop, side + shoulder, {x, b.shoulderY, 0});
        Node* up = clav->CreateChild(upperName);
        // The pose before the animator runs; the clips then drive this same rotation.
        up->SetLocalRotation(RotZ(rest));
        const glm::quat frame = GunFrame(pose, wanted);
        // As with the idle gun, the turned pose offset is taken off so that the grip ends up in
        // the hand. The forearm bone therefore marks the gun's frame and not an elbow.
        rig.LocalBone(up, side + fore, hand - frame * pose.pos, frame);
        Node* look = up->CreateChild("Look");
        // Puts the sleeve and hand before the forearm among the siblings, and so before a gun hung
        // there later.
        look->SetSiblingIndex(0);
        return look;
    };
    Bones bones;
    bones.hips = legs;
    bones.spine = rig.Look(spine, "Torso", {0, 0, 0});
    // First among the spine's children, so the arms and the head that follow are drawn over the
    // torso.
    bones.spine->SetSiblingIndex(0);
    bones.armL =
        arm(L, std::string(L) + upper, b.shoulderX, kLeftRest, poseL, glm::quat(1, 0, 0, 0));
    // The right hand mirrors the gun (a half turn about its barrel), so it
    // shows its top whichever way it points.
    bones.armR = arm(R, rightUpper, -b.shoulderX, kRightRest, poseR,
                     glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0)));
    const std::string neckName = layout == 2 ? "basic_rig Neck" : "Character1_Neck";
    const std::string headName = layout == 2 ? "basic_rig Head" : "Character1_Head";
    Node* neck = rig.Bone(spineTop, neckName, {0, b.shoulderY + 0.04f, 0});
    Node* head = rig.Bone(neck, headName, {0, b.headY, 0});
    // Same spot as the head bone, but a node of its own: BuildModel can shift the face without
    // touching the bone that the clips turn.
    bones.head = rig.Look(head, "Face", {0, b.headY, 0});
    return bones;
}

// ---- dressing ------------------------------------------------------------------------

ShapeRenderer* Shape(Node* parent, const char* name, glm::vec2 at, Color color, float z = 0) {
    // Creates the node and its colour only; the caller has to give the returned renderer a form.
    // With the default z of 0, shapes overlap in the order they are made.
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition({at, z});
    auto* s = n->AddComponent<ShapeRenderer>();
    s->SetColor(color);
    return s;
}

// Returns n + 1 points with both ends included, running counterclockwise if `to` is greater than
// `from`. From 0 to 180 with n = 14 gives 15 points from the right over the top to the left, and
// the polygon closes along the flat base. n has to be above zero because it divides.
std::vector<glm::vec2> Arc(glm::vec2 c, float rx, float ry, float from, float to, int n) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i <= n; ++i) {
        float a = glm::radians(from + (to - from) * float(i) / float(n));
        pts.push_back(c + glm::vec2(rx * std::cos(a), ry * std::sin(a)));
    }
    return pts;
}

// Scales the three colour channels and keeps the alpha, so a see-through colour stays equally
// see-through.
Color Darker(Color c, float f = 0.75f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

void DressLegs(Node* legs, const BodyShape& b, const SkinLook& k) {
    if (k.outfit == Outfit::Sheet) return;  // the sheet reaches the floor
    const float x = b.torsoW * 0.22f;
    for (float side : {-1.0f, 1.0f}) {
        // Reaches a little above the hips so that the torso hides the joint: with hipY 0.24 the
        // leg runs from 0.01 to 0.29, while the shirt begins at 0.20.
        Shape(legs, "Leg", {side * x, b.hipY / 2 + 0.03f}, k.pants)
            ->SetCapsule({b.legW, b.hipY + 0.04f})
            .SetOutline(kLine, kInk);
        // Set 0.015 further out than the leg, so the feet point slightly apart.
        Shape(legs, "Shoe", {side * (x + 0.015f), 0.035f}, k.shoes)
            ->SetRoundedRect({b.legW + 0.06f, 0.08f}, 0.04f)
            .SetOutline(kLine, kInk);
        if (k.outfit == Outfit::Stripe)
            Shape(legs, "LegStripe", {side * (x + b.legW * 0.28f), b.hipY / 2 + 0.03f}, k.accent)
                ->SetRect({b.legW * 0.18f, b.hipY * 0.8f});
    }
}

void DressTorso(Node* t, const BodyShape& b, const SkinLook& k) {
    const float bottom = b.hipY - 0.04f;
    float h = b.torsoH;
    if (k.outfit == Outfit::Coat || k.outfit == Outfit::Robe) h += 0.1f;
    // The longer garments grow downwards only. In layout 1 the shirt normally runs from 0.30 to
    // 0.68; a coat adds 0.1 to its height, starts at 0.20 and still ends at 0.68.
    const float cy =
        (k.outfit == Outfit::Coat || k.outfit == Outfit::Robe ? bottom - 0.1f : bottom) + h / 2;
    const float w = b.torsoW;
    if (k.outfit == Outfit::Sheet) {
        // A sheet over the head to the floor, with a wavy hem.
        const float top = b.headY - 0.1f;
        // The arc is centred 0.1 below the head's usual height, where BuildModel also moves the
        // ghost's face. It ends on the left, which is where the hem has to begin.
        std::vector<glm::vec2> pts = Arc({0, top}, w / 2, b.headR * 1.55f, 0, 180, 14);
        const int waves = 4;
        // Nine points from left to right close the outline. Even ones touch the floor and odd ones
        // rise to 0.07, and the hem is 0.03 wider than the arc on either side.
        for (int i = 0; i <= waves * 2; ++i) {
            float x = -w / 2 - 0.03f + (w + 0.06f) * float(i) / float(waves * 2);
            pts.push_back({x, i % 2 == 0 ? 0.0f : 0.07f});
        }
        Shape(t, "Sheet", {0, 0}, k.shirt)->SetPolygon(pts).SetOutline(kLine, kInk);
        // Leaves before the shirt and the outfit details, as the sheet covers them.
        return;
    }
    // The base of the remaining outfits, drawn first so that the details below lie on top.
    Shape(t, "Shirt", {0, cy}, k.shirt)
        ->SetRoundedRect({w, h}, b.torsoCorner)
        .SetOutline(kLine, kInk);
    switch (k.outfit) {
        case Outfit::Overalls:
            // Covers the shirt from 1 to 63 percent of its height. The straps begin at 58 percent,
            // so they overlap the bib and leave no gap.
            Shape(t, "Bib", {0, bottom + h * 0.32f}, k.pants)
                ->SetRoundedRect({w * 0.82f, h * 0.62f}, b.torsoCorner * 0.6f)
                .SetOutline(kLine, kInk);
            for (float s : {-1.0f, 1.0f}) {
                Shape(t, "Strap", {s * w * 0.24f, bottom + h * 0.78f}, k.pants)
                    ->SetRect({w * 0.12f, h * 0.4f});
                Shape(t, "Button", {s * w * 0.24f, bottom + h * 0.6f}, k.accent)->SetCircle(0.018f);
            }
            break;
        case Outfit::Stripe:
            // Slightly narrower than the shirt, by 0.02 in all, so the stripes don't cover its
            // side outlines.
            for (float f : {0.35f, 0.62f})
                Shape(t, "Stripe", {0, bottom + h * f}, k.accent)->SetRect({w - 0.02f, h * 0.1f});
            break;
        case Outfit::Belt:
            Shape(t, "Belt", {0, bottom + h * 0.22f}, k.accent)->SetRect({w - 0.01f, h * 0.12f});
            Shape(t, "Buckle", {0, bottom + h * 0.22f}, Hex(0xffd54f))
                ->SetRoundedRect({0.06f, h * 0.14f}, 0.01f)
                .SetOutline(kLine * 0.7f, kInk);
            break;
        case Outfit::Cross:
            Shape(t, "CrossV", {0, bottom + h * 0.55f}, k.accent)->SetRect({w * 0.14f, h * 0.44f});
            Shape(t, "CrossH", {0, bottom + h * 0.55f}, k.accent)->SetRect({w * 0.42f, h * 0.14f});
            break;
        case Outfit::Apron:
            Shape(t, "Apron", {0, bottom + h * 0.3f}, Hex(0xfafafa))
                ->SetRoundedRect({w * 0.7f, h * 0.62f}, 0.04f)
                .SetOutline(kLine, kInk);
            Shape(t, "Scarf", {0, bottom + h * 0.9f}, k.accent)
                ->SetRoundedRect({w * 0.5f, h * 0.14f}, 0.03f);
            break;
        case Outfit::Armor:
            Shape(t, "Plate", {0, bottom + h * 0.55f}, Hex(0xeceff1))
                ->SetRoundedRect({w * 0.7f, h * 0.55f}, 0.06f)
                .SetOutline(kLine, kInk);
            Shape(t, "Emblem", {0, bottom + h * 0.55f}, k.accent)->SetCircle(0.035f);
            break;
        case Outfit::Panel:
            Shape(t, "Panel", {0, bottom + h * 0.5f}, Darker(k.shirt, 0.85f))
                ->SetRoundedRect({w * 0.55f, h * 0.36f}, 0.03f)
                .SetOutline(kLine, kInk);
            // The index shifted by one gives -1, 0 and 1, which centres the three lights on the
            // panel.
            for (int i = 0; i < 3; ++i) {
                const Color lights[3] = {k.accent, Hex(0xffeb3b), Hex(0x76ff03)};
                Shape(t, "Light", {(float(i) - 1) * w * 0.15f, bottom + h * 0.5f}, lights[i])
                    ->SetCircle(0.022f);
            }
            break;
        case Outfit::Robe:
            Shape(t, "Fur", {0, bottom + h - 0.03f}, k.accent)
                ->SetRoundedRect({w + 0.04f, 0.08f}, 0.04f)
                .SetOutline(kLine, kInk);
            // Sits on the robe's lowered edge at bottom - 0.1: the trim is 0.06 high, so its
            // underside meets that edge.
            Shape(t, "FurHem", {0, bottom - 0.07f}, k.accent)
                ->SetRoundedRect({w + 0.02f, 0.06f}, 0.03f)
                .SetOutline(kLine, kInk);
            // The 0.1 taken off makes the fractions count from the robe's lowered edge, as for the
            // coat's buttons below.
            for (float f : {0.3f, 0.55f})
                Shape(t, "Gold", {0, bottom + h * f - 0.1f}, Hex(0xffca28))->SetCircle(0.02f);
            break;
        case Outfit::Coat:
            Shape(t, "Seam", {0, cy}, Darker(k.shirt))->SetRect({0.012f, h * 0.9f});
            for (float f : {0.3f, 0.5f, 0.7f})
                Shape(t, "Button", {0.035f, bottom - 0.1f + h * f}, k.accent)->SetCircle(0.016f);
            break;
        // Plain needs nothing beyond the shirt, and Sheet has already returned above.
        default:
            break;
    }
}

void DressArm(Node* look, const BodyShape& b, const SkinLook& k) {
    // Along +x: the sleeve from the shoulder, the hand at the end.
    Node* sleeve = look->CreateChild("Sleeve");
    sleeve->SetLocalPosition({b.armLen / 2, 0, kArmZ});
    // The capsule is upright by default, so a quarter turn lays it along the arm.
    sleeve->SetLocalEulerAngles({0, 0, -90});
    auto* s = sleeve->AddComponent<ShapeRenderer>();
    s->SetColor(k.shirt);
    // One arm width longer than the arm, so the round ends are centred on shoulder and hand: with
    // 0.25 and 0.1 it reaches from -0.05 to 0.30.
    s->SetCapsule({b.armW, b.armLen + b.armW}).SetOutline(kLine, kInk);
    // The first match wins: a robot gets darker metal, armour or a bubble helmet gloves in the
    // trouser colour, and the rest bare skin.
    const Color hand = k.face == Face::Robot                               ? Darker(k.skin)
                       : k.outfit == Outfit::Armor || k.hat == Hat::Bubble ? k.pants
                                                                           : k.skin;
    Shape(look, "Hand", {b.armLen, 0}, hand, kHandZ)
        ->SetCircle(b.armW * 0.62f)
        .SetOutline(kLine, kInk);
}

// Called twice for each head, before and after it is drawn. Each style acts in just one of the two
// passes, so no hair is drawn twice.
void DressHair(Node* h, float r, const SkinLook& k, bool back) {
    const Color c = k.hair;
    switch (k.hairStyle) {
        case Hair::Long:
            if (back)
                Shape(h, "HairBack", {0, -0.2f * r}, c)
                    ->SetRoundedRect({2.25f * r, 2.3f * r}, 0.9f * r)
                    .SetOutline(kLine, kInk);
            break;
        case Hair::Short:
            if (!back)
                Shape(h, "Hair", {0, 0}, c)
                    ->SetPolygon(Arc({0, 0.2f * r}, 1.03f * r, 0.86f * r, 0, 180, 14))
                    .SetOutline(kLine, kInk);
            break;
        case Hair::Tuft:
            if (!back) {
                std::vector<glm::vec2> pts = Arc({0, 0.3f * r}, 1.0f * r, 0.72f * r, 0, 180, 12);
                // The arc has a point every 15 degrees, so this one goes between those at 45 and
                // 60 degrees. At 1.35 radii it stands clear of the arc's top at 1.02.
                pts.insert(pts.begin() + 4, {0.25f * r, 1.35f * r});
                Shape(h, "Hair", {0, 0}, c)->SetPolygon(pts).SetOutline(kLine, kInk);
            }
            break;
        case Hair::Spiky:
            if (!back) {
                std::vector<glm::vec2> pts;
                const int spikes = 5;
                for (int i = 0; i <= spikes * 2; ++i) {
                    float a = glm::radians(180.0f * float(i) / float(spikes * 2));
                    // Eleven points lie 18 degrees apart; the five odd ones are tips at 1.35 radii
                    // and the even ones valleys at 0.98, close to the skull.
                    float rr = (i % 2 == 1 ? 1.35f : 0.98f) * r;
                    pts.push_back({rr * std::cos(a), 0.15f * r + rr * std::sin(a) * 0.95f});
                }
                Shape(h, "Hair", {0, 0}, c)->SetPolygon(pts).SetOutline(kLine, kInk);
            }
            break;
        default:
            break;
    }
}

void DressEyes(Node* h, float r, const SkinLook& k) {
    // Goggle lenses and the eye patch use the same 0.36 in DressFace, so moving the eyes means
    // moving those as well.
    const float ex = 0.36f * r;
    if (k.face == Face::Robot) {
        for (float s : {-1.0f, 1.0f})
            Shape(h, "Eye", {s * ex, 0.05f * r}, k.accent)
                ->SetRoundedRect({0.34f * r, 0.22f * r}, 0.05f * r)
                .SetOutline(kLine, kInk);
        Shape(h, "Grille", {0, -0.45f * r}, Darker(k.skin, 0.6f))
            ->SetRoundedRect({0.7f * r, 0.18f * r}, 0.05f * r);
        // Robot and Ghost leave early because their features replace the round eyes, cheeks and
        // mouth below.
        return;
    }
    if (k.face == Face::Ghost) {
        for (float s : {-1.0f, 1.0f})
            Shape(h, "Eye", {s * ex, 0.05f * r}, kInk)->SetCapsule({0.2f * r, 0.34f * r});
        Shape(h, "Mouth", {0, -0.4f * r}, kInk)->SetCircle(0.1f * r);
        Shape(h, "Blush", {0.62f * r, -0.25f * r}, k.accent.WithAlpha(0.7f))->SetCircle(0.15f * r);
        Shape(h, "Blush", {-0.62f * r, -0.25f * r}, k.accent.WithAlpha(0.7f))->SetCircle(0.15f * r);
        return;
    }
    for (float s : {-1.0f, 1.0f}) {
        Shape(h, "Eye", {s * ex, 0.02f * r}, kInk)->SetCircle(0.12f * r);
        Shape(h, "Glint", {s * ex + 0.04f * r, 0.07f * r}, Color(1, 1, 1))->SetCircle(0.04f * r);
        Shape(h, "Cheek", {s * 0.62f * r, -0.3f * r}, ColorFromHex(0xff8a80, 0.6f))
            ->SetCircle(0.14f * r);
    }
    // The lower half of an ellipse, from 180 to 360 degrees, with its flat side up: an open smile.
    Shape(h, "Mouth", {0, 0}, Hex(0xc62828))
        ->SetPolygon(Arc({0, -0.36f * r}, 0.2f * r, 0.14f * r, 180, 360, 8));
}

void DressFace(Node* h, float r, const SkinLook& k) {
    switch (k.face) {
        case Face::Goggles:
            Shape(h, "Strap", {0, 0.05f * r}, Darker(k.hatColor))->SetRect({2.02f * r, 0.18f * r});
            // The lenses are partly see-through, so the eyes drawn before them still show.
            for (float s : {-1.0f, 1.0f})
                Shape(h, "Lens", {s * 0.36f * r, 0.05f * r}, k.accent.WithAlpha(0.75f))
                    ->SetCircle(0.28f * r)
                    .SetOutline(0.035f, Hex(0x37474f));
            break;
        case Face::NinjaMask:
            // The mask's flat top is at -0.12 radii, just under the eyes, which end at -0.10. It
            // therefore hides the mouth and leaves the eyes free.
            Shape(h, "MaskLow", {0, 0}, k.hatColor)
                ->SetPolygon(Arc({0, -0.12f * r}, 1.02f * r, 0.9f * r, 180, 360, 12))
                .SetOutline(kLine, kInk);
            Shape(h, "Band", {0, 0.3f * r}, k.accent)->SetRect({2.04f * r, 0.16f * r});
            Shape(h, "Knot", {1.05f * r, 0.3f * r}, k.accent)->SetCircle(0.12f * r);
            break;
        case Face::EyePatch:
            Shape(h, "PatchStrap", {0, 0.25f * r}, kInk)->SetRect({2.0f * r, 0.06f * r});
            // Centred on the eye at the left, and at 0.22 radii wide enough to hide its 0.12.
            Shape(h, "Patch", {-0.36f * r, 0.02f * r}, kInk)->SetCircle(0.22f * r);
            break;
        case Face::DiverMask:
            Shape(h, "Mask", {0, 0.08f * r}, Hex(0xb3e5fc).WithAlpha(0.6f))
                ->SetRoundedRect({1.5f * r, 0.7f * r}, 0.3f * r)
                .SetOutline(0.04f, k.shirt);
            Shape(h, "Snorkel", {1.05f * r, 0.5f * r}, k.accent)
                ->SetCapsule({0.18f * r, 1.3f * r})
                .SetOutline(kLine, kInk);
            break;
        case Face::Sunglasses:
            Shape(h, "Bridge", {0, 0.08f * r}, kInk)->SetRect({0.3f * r, 0.06f * r});
            for (float s : {-1.0f, 1.0f})
                Shape(h, "Shade", {s * 0.38f * r, 0.05f * r}, Hex(0x263238))
                    ->SetRoundedRect({0.55f * r, 0.34f * r}, 0.12f * r);
            break;
        // Plain adds nothing, and Robot and Ghost were finished in DressEyes.
        default:
            break;
    }
    // Kept out of the switch so that it combines with any face: the pirate has an eye patch and a
    // beard.
    if (k.beard)
        Shape(h, "Beard", {0, 0}, k.hair)
            ->SetPolygon({{-0.62f * r, -0.35f * r},
                          {-0.3f * r, -0.52f * r},
                          {0, -0.45f * r},
                          {0.3f * r, -0.52f * r},
                          {0.62f * r, -0.35f * r},
                          {0.35f * r, -0.95f * r},
                          {0, -1.15f * r},
                          {-0.35f * r, -0.95f * r}})
            .SetOutline(kLine, kInk);
}

void DressHat(Node* h, float r, const SkinLook& k) {
    const Color c = k.hatColor;
    switch (k.hat) {
        // Rises to 1.15 radii and is 1.04 wide to each side, just enough to cover the Short hair's
        // 1.06 and 1.03.
        case Hat::Cap:
            Shape(h, "Crown", {0, 0}, c)
                ->SetPolygon(Arc({0, 0.3f * r}, 1.04f * r, 0.85f * r, 0, 180, 14))
                .SetOutline(kLine, kInk);
            // Moved 0.35 to the right, so the brim sticks out on that side: it spans -0.6 to 1.3
            // radii.
            Shape(h, "Brim", {0.35f * r, 0.3f * r}, Darker(c))
                ->SetRoundedRect({1.9f * r, 0.2f * r}, 0.1f * r)
                .SetOutline(kLine, kInk);
            Shape(h, "Badge", {0, 0.68f * r}, k.accent)
                ->SetCircle(0.15f * r)
                .SetOutline(kLine, kInk);
            break;
        case Hat::SwimCap:
            // Running from -8 to 188 degrees takes the cap's edge slightly below a half ellipse,
            // so it hugs the head.
            Shape(h, "SwimCap", {0, 0}, c)
                ->SetPolygon(Arc({0, 0.15f * r}, 1.06f * r, 0.98f * r, -8, 188, 16))
                .SetOutline(kLine, kInk);
            break;
        case Hat::Helmet:
            Shape(h, "Helmet", {0, 0.05f * r}, c)->SetCircle(1.1f * r).SetOutline(kLine, kInk);
            Shape(h, "Visor", {0, 0.05f * r}, Hex(0x37474f))
                ->SetRoundedRect({1.5f * r, 0.22f * r}, 0.1f * r);
            Shape(h, "Ridge", {0, 0.7f * r}, Darker(c))->SetRect({0.12f * r, 0.7f * r});
            Shape(h, "Plume", {0, 1.35f * r}, k.accent)
                ->SetCapsule({0.35f * r, 0.8f * r})
                .SetOutline(kLine, kInk);
            break;
        case Hat::Bubble:
            // Drawn over the whole finished head, so it has to stay mostly transparent for the
            // face to show.
            Shape(h, "Glass", {0, 0.05f * r}, c.WithAlpha(0.35f))
                ->SetCircle(1.42f * r)
                .SetOutline(0.03f, Hex(0x90a4ae));
            Shape(h, "GlassShine", {-0.7f * r, 0.7f * r}, Color(1, 1, 1, 0.7f))
                ->SetCapsule({0.18f * r, 0.5f * r});
            break;
        case Hat::Crown: {
            std::vector<glm::vec2> pts = {{-0.8f * r, 0.6f * r}, {0.8f * r, 0.6f * r},
                                          {0.85f * r, 1.4f * r}, {0.45f * r, 1.0f * r},
                                          {0.0f, 1.5f * r},      {-0.45f * r, 1.0f * r},
                                          {-0.85f * r, 1.4f * r}};
            Shape(h, "Crown", {0, 0}, c)->SetPolygon(pts).SetOutline(kLine, kInk);
            Shape(h, "Jewel", {0, 0.82f * r}, Hex(0xe53935))->SetCircle(0.13f * r);
            break;
        }
        case Hat::ChefHat:
            Shape(h, "Band", {0, 0.8f * r}, c)
                ->SetRoundedRect({1.7f * r, 0.45f * r}, 0.08f * r)
                .SetOutline(kLine, kInk);
            // Positions and sizes are in head radii. The puffs come after the band and cover its
            // upper edge.
            for (auto [x, y, rr] :
                 {std::tuple{-0.55f, 1.3f, 0.5f}, {0.55f, 1.3f, 0.5f}, {0.0f, 1.55f, 0.6f}})
                Shape(h, "Puff", {x * r, y * r}, c)->SetCircle(rr * r).SetOutline(kLine, kInk);
            break;
        case Hat::Tricorn: {
            std::vector<glm::vec2> pts = {{-1.5f * r, 0.55f * r}, {-0.6f * r, 0.75f * r},
                                          {0.0f, 0.6f * r},       {0.6f * r, 0.75f * r},
                                          {1.5f * r, 0.55f * r},  {0.9f * r, 1.3f * r},
                                          {0.0f, 1.45f * r},      {-0.9f * r, 1.3f * r}};
            Shape(h, "Tricorn", {0, 0}, c)->SetPolygon(pts).SetOutline(kLine, kInk);
            Shape(h, "Skull", {0, 1.02f * r}, Color(1, 1, 1))->SetCircle(0.16f * r);
            break;
        }
        case Hat::Antenna:
            Shape(h, "Stalk", {0, 1.15f * r}, kInk)->SetRect({0.07f * r, 0.5f * r});
            Shape(h, "Bulb", {0, 1.45f * r}, c)->SetCircle(0.16f * r).SetOutline(kLine, kInk);
            break;
        // Only the brim over the forehead; the hood itself is already behind the head.
        case Hat::RainHood:
            Shape(h, "HoodBrim", {0, 0.72f * r}, Darker(c, 0.9f))
                ->SetRoundedRect({2.3f * r, 0.3f * r}, 0.15f * r)
                .SetOutline(kLine, kInk);
            break;
        // Covers None, and Hood, which has no part in front of the face.
        default:
            break;
    }
}

// The order of the calls is the order of the layers: hood, back hair, head, eyes, front hair, face
// gear, hat. Swapping two of them would, for example, put the eyes over the sunglasses.
void DressHead(Node* h, const BodyShape& b, const SkinLook& k) {
    const float r = b.headR;
    // Behind the face.
    if (k.hat == Hat::Hood || k.hat == Hat::RainHood)
        Shape(h, "Hood", {0, 0.02f * r}, k.hatColor)->SetCircle(1.22f * r).SetOutline(kLine, kInk);
    DressHair(h, r, k, true);
    // Robots get a boxy head and other faces a disc, except the ghost, whose sheet already forms
    // the head.
    if (k.face == Face::Robot)
        Shape(h, "Head", {0, 0}, k.skin)
            ->SetRoundedRect({2.0f * r, 1.85f * r}, 0.3f * r)
            .SetOutline(kLine, kInk);
    else if (k.face != Face::Ghost)
        Shape(h, "Head", {0, 0}, k.skin)->SetCircle(r).SetOutline(kLine, kInk);
    DressEyes(h, r, k);
    DressHair(h, r, k, false);
    DressFace(h, r, k);
    DressHat(h, r, k);
}

// The skeleton has to come first, since it creates the holders the dressing fills. The rig is
// dropped at the end: its records matter only while bones are being placed.
Node* BuildModel(Node* parent, const SkinLook& k) {
    Node* model = parent->CreateChild(k.name);
    Rig rig;
    const BodyShape& b = kBodies[k.layout];
    Bones bones = BuildSkeleton(model, k.layout, rig);
    DressLegs(bones.hips, b, k);
    DressTorso(bones.spine, b, k);
    DressArm(bones.armL, b, k);
    DressArm(bones.armR, b, k);
    // The shift is 0.1 downwards, from 0.76 to 0.66 for the ghost's body, which is the centre of
    // the sheet's arc in DressTorso.
    if (k.face == Face::Ghost) {
        // The ghost's face is its sheet: raise the head into it.
        bones.head->SetLocalPosition(bones.head->LocalPosition() + glm::vec3(0, -0.1f, 0));
    }
    DressHead(bones.head, b, k);
    return model;
}

}  // namespace

// Reduces the table to name and layout once and keeps the result, so the returned reference stays
// valid between calls. An index here is the same row as in Looks.
const std::vector<AvatarSkin>& AvatarSkins() {
    static const std::vector<AvatarSkin> skins = [] {
        std::vector<AvatarSkin> out;
        for (const SkinLook& k : Looks()) out.push_back({k.name, k.layout});
        return out;
    }();
    return skins;
}

engine::Node* BuildAvatarSource(engine::Node* parent) {
    Node* src = parent->CreateChild("CharSrc");
    // Switched off before the models are added, so the originals themselves stay out of the scene.
    src->SetActive(false);
    src->AddComponent<game::GlobalObject>();
    FillAvatarSource(src);
    return src;
}

void FillAvatarSource(engine::Node* src) {
    // Only the component is protected against doubling. Each call adds a complete set of models,
    // so a source node should be filled once.
    if (!src->GetComponent<game::AvatarSrc>()) src->AddComponent<game::AvatarSrc>();
    for (const SkinLook& k : Looks()) BuildModel(src, k);
}

}  // namespace content
