// The scene service: when animators run in the frame, with which clock, and
// what happens to animators that go away.
#include "engine/anim/AnimatorSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Runs whole scene frames and checks what the scene's animator service does in them, instead of
// stepping animators by hand. The tests put animators on nodes, run some frames and read back
// state names, normalised times or the service's count. Time is global, so the fixture resets it
// before and after each test; a time scale set in one would otherwise reach the next.
constexpr double kFrame = 1.0 / 60.0;

// BeginFrame goes first so that the passes after it run on this frame's time step. The animators
// get their turn inside these calls, which is why no test here calls Advance.
void Frame(Scene& scene) {
    Time::BeginFrame(kFrame);
    scene.Update();
    scene.RunCoroutines();
    scene.LateUpdate();
    scene.EndFrame();
}

// The x of Arm tells the states apart: 0 in Idle, 1 to 2 in Walk. Walk lasts 1 s, so its
// normalised time equals the seconds played. The transition has no duration and completes in the
// frame that takes it.
std::shared_ptr<AnimatorController> WalkController() {
    auto idle = std::make_shared<AnimationClip>();
    idle->AddPositionKey("Arm", 0, {0, 0, 0});
    auto walk = std::make_shared<AnimationClip>();
    walk->AddPositionKey("Arm", 0, {1, 0, 0}).AddPositionKey("Arm", 1, {2, 0, 0});
    walk->SetLoop(true);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddBool("moving");
    ctrl->AddState(0, "Idle", idle);
    ctrl->AddState(0, "Walk", walk);
    ctrl->AddTransition(0, "Idle", "Walk").If("moving");
    return ctrl;
}

// Sets "moving" in Update on frame 3 and reads the pose back in LateUpdate.
struct Driver : Component {
    Handle<Animator> animator;
    Handle<Node> arm;
    int frame = 0;
    std::vector<std::string> seen;
    void Update() override {
        if (++frame == 3) animator->SetBool("moving", true);
    }
    void LateUpdate() override {
        // Truncating drops the little Walk has moved since its start: 1.017 and 1.033 both read as
        // Walk@1.
        seen.push_back(animator->GetCurrentStateInfo(0).name + "@" +
                       std::to_string(int(arm->LocalPosition().x)));
    }
};

class AnimatorSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    Animator* Add(const std::string& name, AnimatorUpdateMode mode) {
        Node* n = scene.CreateRoot(name);
        n->CreateChild("Arm");
        auto* a = n->AddComponent<Animator>(WalkController());
        a->SetUpdateMode(mode);
        // Set before the first frame, so an animator that gets run enters Walk on its first update
        // and one that is skipped stays in Idle.
        a->SetBool("moving", true);
        return a;
    }

    Scene scene{"anim"};
};

}  // namespace

TEST_F(AnimatorSystemTest, AnimatorsRunAfterUpdateAndBeforeLateUpdate) {
    Node* n = scene.CreateRoot("Enemy");
    Node* arm = n->CreateChild("Arm");
    auto* a = n->AddComponent<Animator>(WalkController());
    auto* d = n->AddComponent<Driver>();
    // Driver uses both handles unchecked, so they are filled in before the first frame.
    d->animator = a;
    d->arm = arm;
    for (int i = 0; i < 4; ++i) Frame(scene);
    // The bool set in frame 3's Update already moved the arm in frame 3's LateUpdate.
    EXPECT_EQ(d->seen, (std::vector<std::string>{"Idle@0", "Idle@0", "Walk@1", "Walk@1"}));
}

TEST_F(AnimatorSystemTest, EachUpdateModeUsesItsOwnClock) {
    Animator* scaled = Add("Scaled", AnimatorUpdateMode::Normal);
    Animator* unscaled = Add("Unscaled", AnimatorUpdateMode::UnscaledTime);
    Animator* manual = Add("Manual", AnimatorUpdateMode::Manual);
    Time::SetTimeScale(0.5f);
    // 30 frames are 0.5 s of unscaled time and 0.25 s at half scale. The frame that takes the
    // transition counts in full for Walk; losing it would give 29/60, about 0.483, outside the
    // tolerance.
    for (int i = 0; i < 30; ++i) Frame(scene);
    EXPECT_NEAR(scaled->GetCurrentStateInfo(0).normalizedTime, 0.25f, 1e-3f);
    EXPECT_NEAR(unscaled->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-3f);
    EXPECT_TRUE(manual->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(manual->GetCurrentStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorSystemTest, DestroyedAndDisabledAnimatorsLeaveTheList) {
    Animator* a = Add("A", AnimatorUpdateMode::Normal);
    Animator* b = Add("B", AnimatorUpdateMode::Normal);
    Add("C", AnimatorUpdateMode::Normal);
    auto* system = scene.FindService<AnimatorSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Count(), 3);
    // The count is read only after two frames, so the test does not depend on when within them the
    // destroyed node goes.
    Destroy(a->GetNode());
    b->SetEnabled(false);
    Frame(scene);
    Frame(scene);
    EXPECT_EQ(system->Count(), 1);
    // Enabling puts B back on the list at once, with no frame in between.
    b->SetEnabled(true);
    EXPECT_EQ(system->Count(), 2);
}
