/*
 * Puts three copies of one walking figure, built from plain shapes, on a strip of ground, each
 * with its own walking speed and gun arm angle. WalkerController makes the clips and layers,
 * WalkerTemplate builds the node tree and gives it that controller, and BuildAnimSample clones the
 * result. The clips address nodes by path, such as "Hips/ArmR/Gun/Flash", so names in the clips
 * and in the template must change together.
 */
#include "samples/AnimSample.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/Samples.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {
namespace {

// Moves the figure's "Dust" puff under the foot named by a "Footstep" event
// (0 left, 1 right).
class FootDust final : public Component {
  public:
    int steps = 0;
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override {
        if (name != "Footstep") return false;
        const int* foot = std::get_if<int>(&arg);
        Node* dust = GetNode()->FindChild("Dust");
        // A footstep without an int, or on a figure without a puff, still counts as handled but is
        // not added to `steps`.
        if (!foot || !dust) return true;
        dust->SetLocalPosition({*foot == 0 ? -0.25f : 0.25f, 0.05f, 0});
        ++steps;
        return true;
    }
};

ShapeRenderer* Part(Node* parent, const char* name, glm::vec3 pos, unsigned rgb) {
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition(pos);
    auto* s = n->AddComponent<ShapeRenderer>();
    s->SetColor(ColorFromHex(rgb));
    return s;
}

std::shared_ptr<const AnimatorController> WalkerController() {
    // Base layer: a one-second walk loop. Legs and the free arm swing, the hips bob.
    auto walk = std::make_shared<AnimationClip>("Walk");
    walk->SetLoop(true);
    const float swing[] = {0, 30, 0, -30, 0};
    // Keys fall at 0, 0.25, 0.5, 0.75 and 1 second, and the last repeats the first, so the loop
    // closes without a jump. At k = 1 LegL is at 30 degrees, LegR and ArmL are at -30, and the
    // hips are raised to 1.08.
    for (int k = 0; k < 5; ++k) {
        float t = 0.25f * float(k);
        walk->AddEulerKey("Hips/LegL", t, {0, 0, swing[k]});
        walk->AddEulerKey("Hips/LegR", t, {0, 0, -swing[k]});
        walk->AddEulerKey("Hips/ArmL", t, {0, 0, -swing[k]});
        walk->AddPositionKey("Hips", t, {0, k % 2 ? 1.08f : 1.0f, 0});
    }
    // Under ArmR this clip keys only the flash. Keying the arm's rotation as well would set this
    // layer against the Aim layer.
    walk->AddActiveKey("Hips/ArmR/Gun/Flash", 0.0f, true)
        .AddActiveKey("Hips/ArmR/Gun/Flash", 0.2f, false);
    walk->AddEvent(0.0f, "Footstep", 1).AddEvent(0.5f, "Footstep", 0);

    // Aim layer: the gun arm from hanging down (0) to straight up (1), a table
    // of poses played at a time with its speed parameter at 0.
    auto sweep = std::make_shared<AnimationClip>("Sweep");
    sweep->AddEulerKey("Hips/ArmR", 0, {0, 0, 0}).AddEulerKey("Hips/ArmR", 1, {0, 0, 180});

    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("walk_speed", 1.0f);
    // The sample leaves this at 0, so the arm keeps the pose that Play gives it.
    c->AddFloat("aim_speed", 0.0f);
    c->AddState(0, "Walk", walk).SpeedParameter("walk_speed");
    int aim = c->AddLayer("Aim", 1.0f);
    c->AddState(aim, "Sweep", sweep).SpeedParameter("aim_speed");
    return c;
}

std::unique_ptr<Node> WalkerTemplate() {
    auto root = Node::Create("Walker");
    Part(root.get(), "Dust", {0, 0.05f, 0}, 0xd7ccc8)->SetCircle(0.16f);
    Node* hips = root->CreateChild("Hips");
    hips->SetLocalPosition({0, 1.0f, 0});
    // The offset moves the shape and not its node, so a limb turns about its hip or shoulder end
    // and not about its middle.
    Part(hips, "LegL", {-0.1f, 0, 0}, 0x1565c0)->SetCapsule({0.2f, 1.0f}).offset = {0, -0.45f};
    Part(hips, "LegR", {0.1f, 0, 0}, 0x1976d2)->SetCapsule({0.2f, 1.0f}).offset = {0, -0.45f};
    Part(hips, "ArmL", {0, 0.85f, 0}, 0xf4a261)->SetCapsule({0.16f, 0.7f}).offset = {0, -0.3f};
    Part(hips, "Body", {0, 0.5f, 0}, 0xe76f51)->SetCapsule({0.5f, 1.1f});
    Part(hips, "Head", {0, 1.3f, 0}, 0xffe0b2)->SetCircle(0.3f);
    ShapeRenderer* arm = Part(hips, "ArmR", {0, 0.85f, 0}, 0xf4a261);
    arm->SetCapsule({0.16f, 0.7f}).offset = {0, -0.3f};
    ShapeRenderer* gun = Part(arm->GetNode(), "Gun", {0, -0.6f, 0}, 0x455a64);
    gun->SetRect({0.14f, 0.42f}).offset = {0, -0.12f};
    Part(gun->GetNode(), "Flash", {0, -0.45f, 0}, 0x4fc3f7)->SetCircle(0.14f);
    root->AddComponent<FootDust>();
    auto* animator = root->AddComponent<Animator>(WalkerController());
    animator->SetBone(HumanBone::Hips, hips);
    animator->SetBone(HumanBone::Head, hips->FindChild("Head"));
    animator->SetBone(HumanBone::LeftUpperLeg, hips->FindChild("LegL"));
    animator->SetBone(HumanBone::RightUpperLeg, hips->FindChild("LegR"));
    return root;
}

}  // namespace

void BuildAnimSample(Scene& scene) {
    Node* camNode = scene.CreateRoot("Main Camera");
    camNode->SetTag("MainCamera");
    camNode->SetLocalPosition({0, 1.4f, -10});
    auto* cam = camNode->AddComponent<Camera>();
    cam->orthographicSize = 3.0f;
    cam->backgroundColor = ColorFromHex(0xfff3d6);

    Node* ground = scene.CreateRoot("Ground");
    // The centre lies half of the 0.5 height below zero, which puts the top of the ground at y =
    // 0, where the walkers stand.
    ground->SetLocalPosition({0, -0.25f, 0});
    ground->AddComponent<ShapeRenderer>()->SetRect({6.0f, 0.5f}).SetColor(ColorFromHex(0x8d6e63));

    // The template is owned here and freed on return; the scene gets only the clones.
    auto walker = WalkerTemplate();
    const float x[] = {-1.15f, 0.0f, 1.15f};
    const float speed[] = {0.5f, 1.0f, 1.5f};
    const float aim[] = {0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 3; ++i) {
        Node* w = Instantiate(*walker, {x[i], 0, 0}, glm::quat(1, 0, 0, 0), nullptr, &scene);
        w->SetName("Walker" + std::to_string(i));
        auto* a = w->GetComponent<Animator>();
        // Parameters are set on each clone's own Animator, since the controller itself is const.
        // At speed 0.5 the one-second walk takes two seconds. Layer 1 is the Aim layer, where 0.25
        // puts the arm a quarter of the way through its sweep.
        a->SetFloat("walk_speed", speed[i]);
        a->Play("Sweep", 1, aim[i]);
    }
}

void RegisterAnimSample() {
    Samples::Register("anim", BuildAnimSample);
}

}  // namespace engine
