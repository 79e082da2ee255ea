// Index
//   - measures and looks: the rig's layout, the three enemies' colours and faces
//   - physics of a part: kinematic body, disabled collider, hinge to its parent
//   - drawing: body-coloured parts, faces, the jet pack and its flame
//   - animation: idle breathing, walk, fear, the fly model's hover
//   - the effects: blood pool, speech balloon, exclamation mark
#include "content/templates/Enemies.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "game/enemy/BloodShower.h"
#include "game/enemy/EnemyFactory.h"
#include "game/enemy/PIENHead.h"
#include "game/lib/AnimCallbackEvent.h"

namespace content {
namespace {

using namespace engine;

// ---- measures and looks ----------------------------------------------------------------------

// The rig is laid out 1.18 units tall and built at this share of that, so an
// enemy fits under the block above its cell.
constexpr float kRig = 0.8f;
glm::vec2 R(float x, float y) {
    return glm::vec2(x, y) * kRig;
}
float R(float v) {
    return v * kRig;
}

constexpr float kRootMass = 15.0f;
constexpr const char* kModelRoot = "test_char_02";
// From the animator's node ("test_char_02") to the bones.
const std::string kPelvis = "Game_engine/Root/pelvis";
const std::string kSpine1 = kPelvis + "/spine_01";
const std::string kSpine2 = kSpine1 + "/spine_02";

const Color kInk = ColorFromHex(0x263238);
// Rest angles of the thighs (out from the hips) in degrees; the clips that
// swing the legs swing them about these.
constexpr float kHipSplay = 5.0f;

enum class Face { Mask, Shades, Goggles };

struct EnemyLook {
    const char* name;
    Color body;     // the suit and skin: what poison tints
    Color outline;  // a darker shade of it
    Color dark;     // gloves, boots, belt, mask
    Color accent;   // emblem, hair, cap
    Face face;
    bool jetPack;
};

const EnemyLook kLooks[] = {
    {game::EnemyFactory::kWalkTemplate, ColorFromHex(0xef5350), ColorFromHex(0xb71c1c),
     ColorFromHex(0x37474f), ColorFromHex(0xffca28), Face::Mask, false},
    {game::EnemyFactory::kWalkTemplateM, ColorFromHex(0x9575cd), ColorFromHex(0x4527a0),
     ColorFromHex(0x311b92), ColorFromHex(0xff7043), Face::Shades, false},
    {game::EnemyFactory::kFlyTemplate, ColorFromHex(0x26a69a), ColorFromHex(0x00695c),
     ColorFromHex(0x455a64), ColorFromHex(0x8d6e63), Face::Goggles, true},
};

// ---- physics of a part -----------------------------------------------------------------------

struct PartPhysics {
    std::shared_ptr<PhysicsMaterial> material;  // grippy, so a body comes to rest

    Rigidbody* Body(Node* bone, float mass, Rigidbody* parent, float lower, float upper) const {
        auto* rb = bone->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetMass(mass);
        rb->SetDrag(0.1f);
        rb->SetAngularDrag(0.3f);
        if (parent) {
            // Every bone's origin is its pivot.
            auto* hinge = bone->AddComponent<HingeJoint>();
            hinge->SetConnectedBody(parent);
            hinge->SetAnchor({0.0f, 0.0f});
            hinge->SetLimits(lower, upper);
        }
        return rb;
    }
    template <class C>
    C* Collider(Node* bone) const {
        auto* c = bone->AddComponent<C>();
        c->SetEnabled(false);
        c->SetSharedMaterial(material);
        return c;
    }
    // A limb hanging down from its pivot.
    void Limb(Node* bone, float radius, float length) const {
        auto* c = Collider<CapsuleCollider>(bone);
        c->SetRadius(R(radius));
        c->SetHeight(R(length));
        c->SetOffset(R(0.0f, -0.5f * length));
    }
};

Node* Bone(Node* parent, const char* name, glm::vec2 at, float degrees = 0.0f) {
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition(glm::vec3(R(at.x, at.y), 0.0f));
    if (degrees != 0.0f) n->SetLocalEulerAngles({0, 0, degrees});
    return n;
}

// ---- drawing ---------------------------------------------------------------------------------

// Every part is drawn at z = 0 and layered by tree order, which turning the
// enemy round leaves as it is.
struct Painter {
    const EnemyLook& look;
    std::shared_ptr<Material> body = Material::Create(look.body);
    std::shared_ptr<Material> dark = Material::Create(look.dark);
    std::shared_ptr<Material> accent = Material::Create(look.accent);

    ShapeRenderer* Shape(Node* parent, const char* name, glm::vec2 at,
                         const std::shared_ptr<Material>& material) const {
        Node* n = parent->CreateChild(name);
        n->SetLocalPosition(glm::vec3(R(at.x, at.y), 0.0f));
        auto* s = n->AddComponent<ShapeRenderer>();
        s->SetSharedMaterial(material);
        return s;
    }
    ShapeRenderer* Plain(Node* parent, const char* name, glm::vec2 at, Color color) const {
        return Shape(parent, name, at, Material::Create(color));
    }
    // A body-coloured limb hanging from its pivot.
    void Limb(Node* bone, float width, float length) const {
        ShapeRenderer* s = Shape(bone, "mesh", {0, 0}, body);
        s->SetCapsule(R(width, length)).SetOutline(R(0.025f), look.outline);
        s->offset = R(0.0f, -0.5f * length + 0.5f * width);
    }
};

// Features on the head's disc; what shows behind it (horns, hair) goes on
// the head bone ahead of the disc, so the disc is drawn over its root.
void PaintFace(const Painter& p, Node* head) {
    const Color white = ColorFromHex(0xffffff);
    Node* bone = head->Parent();
    const glm::vec2 centre = glm::vec2(head->LocalPosition()) / kRig;
    auto behind = [&](const char* name, glm::vec2 at, const std::shared_ptr<Material>& m) {
        ShapeRenderer* s = p.Shape(bone, name, centre + at, m);
        s->GetNode()->SetSiblingIndex(0);
        return s;
    };
    switch (p.look.face) {
        case Face::Mask: {
            // Two little horns, a bandit's mask, angry brows and a frown.
            for (float side : {-1.0f, 1.0f}) {
                behind("horn", {side * 0.15f, 0.2f}, p.body)
                    ->SetPolygon({R(-0.06f, -0.02f), R(side * 0.05f, 0.13f), R(0.07f, -0.02f)})
                    .SetOutline(R(0.02f), p.look.outline);
            }
            p.Shape(head, "mask", {0, 0.02f}, p.dark)->SetRoundedRect(R(0.52f, 0.14f), R(0.07f));
            for (float side : {-1.0f, 1.0f}) {
                p.Plain(head, "eye", {side * 0.095f, 0.02f}, white)->SetCircle(R(0.052f));
                p.Plain(head, "pupil", {side * 0.085f, 0.015f}, kInk)->SetCircle(R(0.026f));
                p.Plain(head, "brow", {0, 0}, p.look.dark)
                    ->SetLine({R(side * 0.17f, 0.14f), R(side * 0.05f, 0.1f)}, R(0.035f));
            }
            p.Plain(head, "mouth", {0, 0}, kInk)
                ->SetLine({R(-0.07f, -0.13f), R(0.0f, -0.1f), R(0.07f, -0.13f)}, R(0.028f));
            break;
        }
        case Face::Shades: {
            // A tuft of hair, sunglasses with a glint and a toothy grin.
            behind("hair", {0, 0.24f}, p.accent)
                ->SetPolygon({R(-0.1f, -0.02f), R(-0.07f, 0.1f), R(-0.02f, 0.03f), R(0.02f, 0.13f),
                              R(0.05f, 0.03f), R(0.1f, 0.09f), R(0.1f, -0.02f)})
                .SetOutline(R(0.02f), ColorFromHex(0xbf360c));
            for (float side : {-1.0f, 1.0f}) {
                p.Plain(head, "lens", {side * 0.09f, 0.03f}, kInk)
                    ->SetRoundedRect(R(0.15f, 0.1f), R(0.04f));
                p.Plain(head, "glint", {side * 0.09f - 0.03f, 0.05f}, white.WithAlpha(0.8f))
                    ->SetCircle(R(0.018f));
            }
            p.Plain(head, "bridge", {0, 0}, kInk)
                ->SetLine({R(-0.03f, 0.05f), R(0.03f, 0.05f)}, R(0.025f));
            p.Plain(head, "grin", {0, -0.11f}, white)
                ->SetRoundedRect(R(0.15f, 0.055f), R(0.02f))
                .SetOutline(R(0.015f), kInk);
            break;
        }
        case Face::Goggles: {
            // A leather cap, goggles pushed up, round eyes and a set mouth.
            ShapeRenderer* cap = p.Shape(head, "cap", {0, 0.07f}, p.accent);
            cap->SetPolygon({R(-0.27f, 0.0f), R(-0.22f, 0.12f), R(-0.1f, 0.2f), R(0.0f, 0.21f),
                             R(0.1f, 0.2f), R(0.22f, 0.12f), R(0.27f, 0.0f)})
                .SetOutline(R(0.02f), ColorFromHex(0x4e342e));
            for (float side : {-1.0f, 1.0f}) {
                p.Plain(head, "goggle", {side * 0.09f, 0.1f}, ColorFromHex(0x81d4fa))
                    ->SetCircle(R(0.065f))
                    .SetOutline(R(0.022f), ColorFromHex(0x546e7a));
                p.Plain(head, "eye", {side * 0.085f, -0.02f}, kInk)->SetCircle(R(0.032f));
            }
            p.Plain(head, "strap", {0, 0}, ColorFromHex(0x546e7a))
                ->SetLine({R(-0.025f, 0.1f), R(0.025f, 0.1f)}, R(0.03f));
            p.Plain(head, "mouth", {0, 0}, kInk)
                ->SetLine({R(-0.05f, -0.12f), R(0.05f, -0.12f)}, R(0.028f));
            break;
        }
    }
}

// A teardrop flame pointing down from its node, drawn as an outer and an
// inner tongue.
void AddFlame(const Painter& p, Node* eff, const char* name, float x) {
    Node* flame = Bone(eff, name, {x, 0});
    for (auto [color, s] :
         {std::pair{ColorFromHex(0xff9800), 1.0f}, std::pair{ColorFromHex(0xffeb3b), 0.55f}}) {
        ShapeRenderer* tongue = p.Plain(flame, "tongue", {0, 0}, color);
        tongue->SetPolygon({R(-0.055f * s, 0.0f), R(0.055f * s, 0.0f), R(0.035f * s, -0.1f * s),
                            R(0.0f, -0.2f * s), R(-0.035f * s, -0.1f * s)});
    }
}

// ---- animation -------------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> EnemyController(bool flying) {
    const std::string armL = kSpine2 + "/upperarm_l", armR = kSpine2 + "/upperarm_r";
    const std::string head = kSpine2 + "/head", chest = kSpine2 + "/chest_mesh";
    const std::string thighL = kPelvis + "/thigh_l", thighR = kPelvis + "/thigh_r";
    const glm::vec3 spineRest(R(0.0f, 0.08f), 0.0f);

    // Idle: a slow breath (the chest swells, the upper body sinks a little,
    // the arms drift out) and a nod. The flying model hovers instead: a
    // deeper bob, dangling legs and a flickering flame.
    auto idle = std::make_shared<AnimationClip>(flying ? "Hover" : "Idle");
    idle->SetLoop(true);
    const float period = flying ? 1.2f : 2.0f, bob = flying ? 0.03f : 0.012f;
    for (int i = 0; i <= 4; ++i) {
        const float t = period * 0.25f * float(i);
        const float breath = (i == 1 || i == 3) ? 0.5f : (i == 2 ? 1.0f : 0.0f);
        const float nod = i == 1 ? 3.0f : (i == 3 ? -3.0f : 0.0f);
        idle->AddPositionKey(kSpine1, t, spineRest - glm::vec3(0, bob * breath, 0));
        idle->AddScaleKey(chest, t, {1.0f + 0.03f * breath, 1.0f - 0.02f * breath, 1.0f});
        idle->AddEulerKey(head, t, {0, 0, nod});
        idle->AddEulerKey(armL, t, {0, 0, -15.0f - 5.0f * breath});
        idle->AddEulerKey(armR, t, {0, 0, 15.0f + 5.0f * breath});
        if (flying) {
            idle->AddEulerKey(thighL, t, {0, 0, kHipSplay - 6.0f * breath});
            idle->AddEulerKey(thighR, t, {0, 0, -kHipSplay + 6.0f * breath});
        }
    }
    if (flying) {
        const std::string eff = kSpine2 + "/Eff";
        for (int i = 0; i <= 8; ++i) {
            const float t = period * float(i) / 8.0f;
            const glm::vec3 s = i % 2 ? glm::vec3(0.85f, 1.25f, 1) : glm::vec3(1.0f);
            idle->AddScaleKey(eff + "/Flame_l", t, s);
            idle->AddScaleKey(eff + "/Flame_r", t, i % 2 ? glm::vec3(1.0f) : s * 0.9f);
        }
    }

    // Walk: legs and arms swing in turn, the upper body bobs each step.
    auto walk = std::make_shared<AnimationClip>("Walk");
    walk->SetLoop(true);
    const float swing[] = {0, 18, 0, -18, 0};
    for (int i = 0; i <= 4; ++i) {
        const float t = 0.15f * float(i);
        walk->AddEulerKey(thighL, t, {0, 0, kHipSplay + swing[i]});
        walk->AddEulerKey(thighR, t, {0, 0, -kHipSplay - swing[i]});
        walk->AddEulerKey(armL, t, {0, 0, -15.0f - 0.6f * swing[i]});
        walk->AddEulerKey(armR, t, {0, 0, 15.0f - 0.6f * swing[i]});
        walk->AddPositionKey(kSpine1, t, spineRest + glm::vec3(0, i % 2 ? R(0.015f) : 0.0f, 0));
    }

    // Fear: hands up, head shaking.
    auto shiver = std::make_shared<AnimationClip>("Shiver");
    shiver->SetLoop(true);
    for (int i = 0; i <= 4; ++i) {
        const float t = 0.05f * float(i);
        const float shake = i % 2 ? (i == 1 ? 6.0f : -6.0f) : 0.0f;
        shiver->AddEulerKey(armL, t, {0, 0, -135.0f + shake});
        shiver->AddEulerKey(armR, t, {0, 0, 135.0f + shake});
        shiver->AddEulerKey(head, t, {0, 0, shake});
    }

    auto c = std::make_shared<AnimatorController>();
    c->AddBool("fear");
    c->AddBool("moving");
    c->AddState(0, "Idle", idle);
    c->AddState(0, "Walk", flying ? idle : walk).Speed(flying ? 1.5f : 1.0f);
    c->AddTransition(0, "Idle", "Walk").If("moving").Duration(0.1f);
    c->AddTransition(0, "Walk", "Idle").IfNot("moving").Duration(0.1f);
    int fear = c->AddLayer("Fear", 0.0f);
    c->AddState(fear, "Shiver", shiver);
    return c;
}

const std::shared_ptr<const AnimatorController>& ControllerFor(bool flying) {
    static const auto walking = EnemyController(false);
    static const auto hovering = EnemyController(true);
    return flying ? hovering : walking;
}

// ---- one enemy ---------------------------------------------------------------------------------

void BuildEnemy(Node* blockSrc, const EnemyLook& look) {
    const PartPhysics phys{PhysicsMaterial::Create(0.7f, 0.0f)};
    const Painter paint{look};

    Node* root = blockSrc->CreateChild(look.name);
    auto* rootBody = root->AddComponent<Rigidbody>();
    rootBody->SetMass(kRootMass);
    rootBody->SetConstraints(kFreezeRotation);
    auto* rootShape = root->AddComponent<CapsuleCollider>();
    rootShape->SetRadius(R(0.27f));
    rootShape->SetHeight(R(1.18f));
    rootShape->SetOffset(R(0.0f, 0.59f));

    Node* model = root->CreateChild(kModelRoot);
    Node* rig = model->CreateChild("Game_engine")->CreateChild("Root");

    // Hips and legs. The first part drawn is a thigh in the body colour: the
    // behaviour takes the first renderer's material as the body's.
    Node* pelvis = Bone(rig, "pelvis", {0, 0.36f});
    Rigidbody* hips = phys.Body(pelvis, 2.0f, nullptr, 0, 0);
    phys.Collider<BoxCollider>(pelvis)->SetSize(R(0.3f, 0.16f));
    Node* thighs[2];
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // A little bow-legged, and the chest leaning: a limp body folds at
        // once instead of balancing on straight columns.
        Node* thigh =
            Bone(pelvis, i == 0 ? "thigh_l" : "thigh_r", {side * 0.08f, -0.04f}, -side * kHipSplay);
        Rigidbody* thighBody = phys.Body(thigh, 0.7f, hips, -60.0f, 60.0f);
        phys.Limb(thigh, 0.055f, 0.16f);
        paint.Limb(thigh, 0.12f, 0.2f);
        Node* calf = Bone(thigh, i == 0 ? "calf_l" : "calf_r", {0, -0.16f}, side * 9.0f);
        phys.Body(calf, 0.5f, thighBody, -45.0f, 45.0f);
        phys.Limb(calf, 0.055f, 0.16f);
        paint.Limb(calf, 0.12f, 0.17f);
        paint.Shape(calf, "boot", {side * 0.015f, -0.14f}, paint.dark)
            ->SetRoundedRect(R(0.16f, 0.08f), R(0.035f));
        thighs[i] = thigh;
    }
    ShapeRenderer* shorts = paint.Shape(pelvis, "pelvis_mesh", {0, 0}, paint.body);
    shorts->SetRoundedRect(R(0.32f, 0.18f), R(0.07f)).SetOutline(R(0.025f), look.outline);
    paint.Shape(shorts->GetNode(), "belt", {0, 0.055f}, paint.dark)->SetRect(R(0.33f, 0.05f));
    paint.Shape(shorts->GetNode(), "buckle", {0, 0.055f}, paint.accent)
        ->SetRoundedRect(R(0.07f, 0.06f), R(0.015f));

    // Upper body.
    Node* spine1 = Bone(pelvis, "spine_01", {0, 0.08f});
    Node* spine2 = Bone(spine1, "spine_02", {0, 0.02f}, 3.0f);
    Rigidbody* chestBody = phys.Body(spine2, 2.5f, hips, -25.0f, 25.0f);
    phys.Collider<BoxCollider>(spine2)->SetSize(R(0.32f, 0.26f));
    spine2->GetComponent<BoxCollider>()->SetOffset(R(0.0f, 0.11f));
    if (look.jetPack) {
        // Behind the chest: two tanks and the bar between them.
        Node* pack = Bone(spine2, "jetpack", {0, 0.12f});
        const auto steel = Material::Create(ColorFromHex(0x90a4ae));
        paint.Shape(pack, "bar", {0, 0.04f}, steel)->SetRect(R(0.4f, 0.06f));
        for (float side : {-1.0f, 1.0f})
            paint.Shape(pack, "tank", {side * 0.2f, 0}, steel)
                ->SetRoundedRect(R(0.12f, 0.3f), R(0.05f))
                .SetOutline(R(0.02f), ColorFromHex(0x546e7a));
        Node* eff = Bone(spine2, "Eff", {0, -0.03f});
        AddFlame(paint, eff, "Flame_l", -0.2f);
        AddFlame(paint, eff, "Flame_r", 0.2f);
    }
    ShapeRenderer* chest = paint.Shape(spine2, "chest_mesh", {0, 0.11f}, paint.body);
    chest->SetRoundedRect(R(0.34f, 0.3f), R(0.12f)).SetOutline(R(0.025f), look.outline);
    paint.Shape(chest->GetNode(), "emblem", {0, 0.01f}, paint.accent)
        ->SetCircle(R(0.05f))
        .SetOutline(R(0.015f), look.outline);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        Node* upper =
            Bone(spine2, i == 0 ? "upperarm_l" : "upperarm_r", {side * 0.21f, 0.18f}, side * 15.0f);
        // Raised out to the side or dropped across the chest; mirrored per side.
        Rigidbody* upperBody =
            phys.Body(upper, 0.4f, chestBody, i == 0 ? -150.0f : -30.0f, i == 0 ? 30.0f : 150.0f);
        phys.Limb(upper, 0.05f, 0.18f);
        paint.Limb(upper, 0.1f, 0.2f);
        Node* lower = Bone(upper, i == 0 ? "lowerarm_l" : "lowerarm_r", {0, -0.18f}, side * 5.0f);
        phys.Body(lower, 0.3f, upperBody, -60.0f, 60.0f);
        phys.Limb(lower, 0.045f, 0.2f);
        paint.Limb(lower, 0.09f, 0.17f);
        Node* hand = Bone(lower, i == 0 ? "hand_l" : "hand_r", {0, -0.17f});
        paint.Shape(hand, "glove", {0, 0}, paint.dark)->SetCircle(R(0.06f));
    }
    Node* head = Bone(spine2, "head", {0, 0.24f});
    phys.Body(head, 1.5f, chestBody, -35.0f, 35.0f);
    phys.Collider<CircleCollider>(head)->SetRadius(R(0.26f));
    head->GetComponent<CircleCollider>()->SetOffset(R(0.0f, 0.22f));
    ShapeRenderer* face = paint.Shape(head, "head_mesh", {0, 0.22f}, paint.body);
    face->SetCircle(R(0.26f)).SetOutline(R(0.025f), look.outline);
    PaintFace(paint, face->GetNode());

    auto* animator = model->AddComponent<Animator>(ControllerFor(look.jetPack));
    animator->SetBone(HumanBone::Hips, pelvis);
    animator->SetBone(HumanBone::Spine, spine1);
    animator->SetBone(HumanBone::Chest, spine2);
    animator->SetBone(HumanBone::Head, head);
    animator->SetBone(HumanBone::LeftUpperLeg, thighs[0]);
    animator->SetBone(HumanBone::RightUpperLeg, thighs[1]);
    animator->SetBone(HumanBone::LeftUpperArm, spine2->FindChild("upperarm_l"));
    animator->SetBone(HumanBone::RightUpperArm, spine2->FindChild("upperarm_r"));
    animator->SetBone(HumanBone::LeftHand, root->FindInDescendants("hand_l"));
    animator->SetBone(HumanBone::RightHand, root->FindInDescendants("hand_r"));

    root->SetLayerRecursively(PhysicsLayers::kEnemy);
}

// ---- the effects -------------------------------------------------------------------------------

// A flat pool centred on the floor's surface, drawn a little behind the
// blocks so the floor hides its lower half. The behaviour scales the node
// from 0 to 1 as it grows.
void BuildBlood(Node* blockSrc) {
    Node* root = blockSrc->CreateChild(kEnemyBloodTemplate);
    Node* pool = root->CreateChild("Pool");
    pool->SetLocalPosition({0, 0.02f, 0.05f});
    pool->SetLocalScale({1.0f, 0.28f, 1.0f});
    pool->AddComponent<ShapeRenderer>()->SetCircle(0.55f).SetColor(ColorFromHex(0xc62828));
    Node* shine = pool->CreateChild("Shine");
    shine->SetLocalPosition({-0.12f, 0.18f, 0});
    shine->AddComponent<ShapeRenderer>()->SetCircle(0.22f).SetColor(ColorFromHex(0xe57373, 0.8f));
}

// Shown over the hips of a dead enemy: a balloon with a crying face pops up,
// calls its event (the crying voice), bobs a while and closes; blood spurts
// from the hips as it opens. The face can be made to turn to the camera
// (PIENHead), but it isn't: under the flat camera a face turned to the
// camera's position is squashed sideways, and square on it already faces
// the player.
constexpr int kShowerDrops = 40;
constexpr float kShowerScale = 0.1f;
constexpr float kShowerDropRadius = 3.0f;

void BuildFukidashi(Node* blockSrc) {
    Node* root = blockSrc->CreateChild(kEnemyFukidashiTemplate);
    root->SetActive(false);
    root->AddComponent<game::AnimCallbackEvent>();

    Node* balloon = root->CreateChild("Balloon");
    balloon->SetLocalPosition({0.5f, 0.72f, 0});
    Node* bubble = balloon->CreateChild("Bubble");
    auto* tail = bubble->AddComponent<ShapeRenderer>();
    tail->SetPolygon({{-0.16f, -0.18f}, {-0.42f, -0.5f}, {-0.02f, -0.26f}})
        .SetOutline(0.035f, ColorFromHex(0x90a4ae))
        .SetColor(ColorFromHex(0xffffff));
    Node* round = bubble->CreateChild("Round");
    round->AddComponent<ShapeRenderer>()
        ->SetCircle(0.34f)
        .SetOutline(0.035f, ColorFromHex(0x90a4ae))
        .SetColor(ColorFromHex(0xffffff));
    Node* face = balloon->CreateChild("Face");
    face->AddComponent<ShapeRenderer>()
        ->SetCircle(0.24f)
        .SetOutline(0.025f, ColorFromHex(0xf9a825))
        .SetColor(ColorFromHex(0xffd54f));
    for (float side : {-1.0f, 1.0f}) {
        Node* eye = face->CreateChild("Eye");
        eye->SetLocalPosition({side * 0.085f, 0.03f, 0});
        eye->AddComponent<ShapeRenderer>()->SetCircle(0.062f).SetColor(ColorFromHex(0x3e2723));
        Node* glint = eye->CreateChild("Glint");
        glint->SetLocalPosition({-0.018f, 0.022f, 0});
        glint->AddComponent<ShapeRenderer>()->SetCircle(0.022f).SetColor(ColorFromHex(0xffffff));
        Node* tear = face->CreateChild("Tear");
        tear->SetLocalPosition({side * 0.11f, -0.05f, 0});
        tear->AddComponent<ShapeRenderer>()
            ->SetPolygon({{0, 0.05f}, {0.03f, -0.01f}, {0, -0.04f}, {-0.03f, -0.01f}})
            .SetColor(ColorFromHex(0x4fc3f7));
        Node* brow = face->CreateChild("Brow");
        brow->AddComponent<ShapeRenderer>()
            ->SetLine({{side * 0.14f, 0.12f}, {side * 0.04f, 0.14f}}, 0.022f)
            .SetColor(ColorFromHex(0x5d4037));
    }
    Node* mouth = face->CreateChild("Mouth");
    mouth->AddComponent<ShapeRenderer>()
        ->SetLine({{-0.05f, -0.12f}, {0.0f, -0.1f}, {0.05f, -0.12f}}, 0.022f)
        .SetColor(ColorFromHex(0x5d4037));

    face->AddComponent<game::PIENHead>();

    // Blood spurting from the hips as the balloon pops up: a pool of drops
    // the shower launches one a frame. The shower's speeds are those of a
    // big splash; drawn at this scale it is a spurt of about a unit.
    Node* shower = root->CreateChild("BloodShower");
    shower->SetLocalPosition({0, 0, 0.1f});  // behind the balloon
    shower->SetLocalScale(glm::vec3(kShowerScale));
    const auto bloodRed = Material::Create(ColorFromHex(0xd32f2f));
    for (int i = 0; i < kShowerDrops; ++i) {
        auto* drop = shower->CreateChild("Drop")->AddComponent<ShapeRenderer>();
        drop->SetSharedMaterial(bloodRed);
        drop->SetCircle(kShowerDropRadius);
    }
    shower->AddComponent<game::BloodShower>();
    auto spurt = std::make_shared<AnimationClip>("Spurt");
    spurt->AddEvent(0.05f, "StartShower", 0.0f);
    auto spurtController = std::make_shared<AnimatorController>();
    spurtController->AddState(0, "Spurt", spurt);
    shower->AddComponent<Animator>(spurtController);

    auto pop = std::make_shared<AnimationClip>("Pop");
    pop->AddScaleKey("Balloon", 0.0f, glm::vec3(0.0f))
        .AddScaleKey("Balloon", 0.12f, glm::vec3(1.2f))
        .AddScaleKey("Balloon", 0.2f, glm::vec3(1.0f));
    for (int i = 0; i <= 8; ++i)
        pop->AddPositionKey("Balloon", 0.2f + 0.3f * float(i),
                            {0.5f, 0.72f + (i % 2 ? 0.05f : 0.0f), 0});
    pop->AddEvent(0.1f, "CallEvent", 0).AddEvent(2.8f, "CloseSelf");
    auto c = std::make_shared<AnimatorController>();
    c->AddState(0, "Pop", pop);
    root->AddComponent<Animator>(c);
}

// The fear sign: a yellow disc with a red "!", well above the hips it is
// placed by.
void BuildEx(Node* blockSrc) {
    Node* root = blockSrc->CreateChild(kEnemyExTemplate);
    root->SetActive(false);
    Node* sign = root->CreateChild("Sign");
    sign->SetLocalPosition({0, 1.7f, 0});
    sign->AddComponent<ShapeRenderer>()
        ->SetCircle(0.22f)
        .SetOutline(0.035f, ColorFromHex(0xf57f17))
        .SetColor(ColorFromHex(0xffca28));
    Node* bar = sign->CreateChild("Bar");
    bar->SetLocalPosition({0, 0.045f, 0});
    bar->AddComponent<ShapeRenderer>()->SetCapsule({0.08f, 0.2f}).SetColor(ColorFromHex(0xe53935));
    Node* dot = sign->CreateChild("Dot");
    dot->SetLocalPosition({0, -0.115f, 0});
    dot->AddComponent<ShapeRenderer>()->SetCircle(0.042f).SetColor(ColorFromHex(0xe53935));
}

}  // namespace

void BuildEnemyTemplates(Node* blockSrc) {
    blockSrc->SetActive(false);
    for (const EnemyLook& look : kLooks) BuildEnemy(blockSrc, look);
    BuildBlood(blockSrc);
    BuildFukidashi(blockSrc);
    BuildEx(blockSrc);
}

void AssignEnemyResources(game::EnemyFactory& factory, Node* blockSrc) {
    factory.bloodResource = blockSrc->FindChild(kEnemyBloodTemplate);
    factory.fukidashiResource = blockSrc->FindChild(kEnemyFukidashiTemplate);
    factory.exResource = blockSrc->FindChild(kEnemyExTemplate);
}

}  // namespace content
