// The animator: transitions on parameters, playback control, speed, layer
// blending, events, enable/disable, copies and the bone map.
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Drives animators mostly by hand and checks what they do to a small node tree. A typical test
// fills a controller, lets Make build the Enemy tree with an animator in manual mode, sets
// parameters and calls Advance, then looks at the state info, the bones or the messages the
// Receiver collected. Clips have to be complete before AddState, because a state's curves are
// bound there. The tests that need the scene's own frame loop, or several animators, set that up
// themselves.
constexpr float kFrame = 1.0f / 60.0f;

// Records the named operations animation events send to its node.
struct Receiver : Component {
    std::vector<std::string> calls;
    // The argument holds one alternative at a time, so at most one suffix is added: "CallEvent:1"
    // for an int, "CallCommand:se_heli_1" for a string, the bare name otherwise. The order of the
    // list is the order of delivery.
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override {
        std::string line(name);
        if (auto* i = std::get_if<int>(&arg)) line += ":" + std::to_string(*i);
        if (auto* s = std::get_if<std::string>(&arg)) line += ":" + *s;
        calls.push_back(line);
        return true;
    }
};

// A clip that holds Body/ArmL at x = from at 0 and moves it to x = to at `length`.
std::shared_ptr<AnimationClip> ArmClip(float from, float to, float length = 1.0f,
                                       bool loop = false) {
    auto clip = std::make_shared<AnimationClip>();
    // The second key also gives the clip its length, so with the default of 1 s normalised time
    // and seconds are the same number. With from equal to to, the arm stands still and its x
    // simply marks which state is playing.
    clip->AddPositionKey("Body/ArmL", 0, {from, 0, 0})
        .AddPositionKey("Body/ArmL", length, {to, 0, 0});
    clip->SetLoop(loop);
    return clip;
}

void Step(Animator& a, float seconds) {
    // Rounds because the float quotient can land just below a whole number, and truncating would
    // then lose a frame. 0.25 s gives 15 frames, 1.1 s gives 66.
    int frames = int(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) a.Advance(kFrame);
}

float ZDegrees(const glm::quat& q) {
    // A turn by an angle about Z has w = cos(angle/2) and z = sin(angle/2), so atan2 gives half
    // the angle. For 90 degrees z and w are equal, atan2 gives 45 and doubling restores 90. Holds
    // only for rotations purely about Z.
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

// Enemy
//   Body
//     ArmL
//   Head
class AnimatorTest : public ::testing::Test {
  protected:
    // Time is global and keeps what an earlier test left in it.
    void SetUp() override { Time::Reset(); }

    // Builds the tree before adding the animator, so the paths used by the clips, such as
    // Body/ArmL, exist when it first looks for them. Manual mode leaves Advance as the only thing
    // that moves time; a test that wants scene frames has to switch the mode back.
    Animator* Make(std::shared_ptr<const AnimatorController> controller) {
        root = scene.CreateRoot("Enemy");
        body = root->CreateChild("Body");
        arm = body->CreateChild("ArmL");
        head = root->CreateChild("Head");
        // Events are delivered to the animator's own node, so the recorder has to sit on the root
        // beside it.
        receiver = root->AddComponent<Receiver>();
        animator = root->AddComponent<Animator>(std::move(controller));
        animator->SetUpdateMode(AnimatorUpdateMode::Manual);
        return animator;
    }

    float ArmX() const { return arm->LocalPosition().x; }

    Scene scene{"anim"};
    // Plain pointers to nodes and components that belong to the scene. They are null until Make
    // runs and say nothing about whether their target has been destroyed since.
    Node* root = nullptr;
    Node* body = nullptr;
    Node* arm = nullptr;
    Node* head = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
    struct Case {
        const char* name;
        AnimatorConditionMode mode;
        const char* parameter;
        float threshold;
        // Runs before the only Advance of the case, so the condition is judged on exactly these
        // values. A plain function pointer is enough because the lambdas capture nothing.
        void (*set)(Animator&);
        bool moves;
    } cases[] = {
        {"if true", AnimatorConditionMode::If, "b", 0, [](Animator& a) { a.SetBool("b", true); },
         true},
        {"if false", AnimatorConditionMode::If, "b", 0, [](Animator&) {}, false},
        {"ifnot false", AnimatorConditionMode::IfNot, "b", 0, [](Animator&) {}, true},
        {"ifnot true", AnimatorConditionMode::IfNot, "b", 0,
         [](Animator& a) { a.SetBool("b", true); }, false},
        {"greater above", AnimatorConditionMode::Greater, "f", 0.5f,
         [](Animator& a) { a.SetFloat("f", 0.6f); }, true},
        {"greater equal", AnimatorConditionMode::Greater, "f", 0.5f,
         [](Animator& a) { a.SetFloat("f", 0.5f); }, false},
        {"less below", AnimatorConditionMode::Less, "f", 0.5f,
         [](Animator& a) { a.SetFloat("f", 0.4f); }, true},
        {"less above", AnimatorConditionMode::Less, "f", 0.5f,
         [](Animator& a) { a.SetFloat("f", 0.6f); }, false},
        {"int equals", AnimatorConditionMode::Equals, "i", 3,
         [](Animator& a) { a.SetInteger("i", 3); }, true},
        {"int differs", AnimatorConditionMode::Equals, "i", 3,
         [](Animator& a) { a.SetInteger("i", 2); }, false},
        {"int notequal", AnimatorConditionMode::NotEqual, "i", 3,
         [](Animator& a) { a.SetInteger("i", 2); }, true},
        {"int greater", AnimatorConditionMode::Greater, "i", 3,
         [](Animator& a) { a.SetInteger("i", 4); }, true},
        {"trigger set", AnimatorConditionMode::If, "t", 0, [](Animator& a) { a.SetTrigger("t"); },
         true},
        {"trigger reset", AnimatorConditionMode::If, "t", 0,
         [](Animator& a) {
             // Resetting before the next Advance withdraws the trigger: it never gets as far as a
             // transition check.
             a.SetTrigger("t");
             a.ResetTrigger("t");
         },
         false},
        // A bool condition on a float parameter never holds.
        {"if on float", AnimatorConditionMode::If, "f", 0, [](Animator& a) { a.SetFloat("f", 1); },
         false},
    };
    // Each case gets its own controller and scene, so no parameter or state carries over into the
    // next row.
    for (const Case& c : cases) {
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->AddBool("b");
        ctrl->AddFloat("f");
        ctrl->AddInt("i");
        ctrl->AddTrigger("t");
        ctrl->AddState(0, "Idle", ArmClip(0, 0));
        ctrl->AddState(0, "Walk", ArmClip(5, 5));
        ctrl->AddTransition(0, "Idle", "Walk").When(c.mode, c.parameter, c.threshold);
        Scene s("case");
        // This node has no Body/ArmL child, so the clips have nothing to move. Only the state
        // decides the result.
        Animator* a = s.CreateRoot("A")->AddComponent<Animator>(ctrl);
        c.set(*a);
        // One frame is enough: the transition has neither a duration nor an exit time, so it is
        // complete in the frame where its condition holds.
        a->Advance(kFrame);
        EXPECT_EQ(a->GetCurrentStateInfo(0).IsName("Walk"), c.moves) << c.name;
    }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatTakesIt) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddTrigger("jump");
    ctrl->AddState(0, "Idle", ArmClip(0, 0));
    ctrl->AddState(0, "Jump", ArmClip(1, 1));
    ctrl->AddTransition(0, "Idle", "Jump").Trigger("jump");
    // The way back listens to the same trigger. If taking the first transition left it set, the
    // animator would bounce between Jump and Idle on later frames.
    ctrl->AddTransition(0, "Jump", "Idle").Trigger("jump");
    Make(ctrl);

    animator->SetTrigger("jump");
    animator->Advance(kFrame);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Jump"));
    // GetBool reads triggers too, which makes the consumption visible from outside.
    EXPECT_FALSE(animator->GetBool("jump"));
    // Not taken again without a new SetTrigger: one trigger, one transition.
    Step(*animator, 0.5f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Jump"));
    animator->SetTrigger("jump");
    animator->Advance(kFrame);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    // A state also answers to its name qualified by the layer.
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Base Layer.Idle"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheSourceToReachIt) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddBool("go");
    ctrl->AddState(0, "Land", ArmClip(0, 1, 1.0f));
    ctrl->AddState(0, "Loop", ArmClip(0, 1, 1.0f, true));
    ctrl->AddState(0, "End");
    // There is no condition here; reaching the end of Land is the whole requirement.
    ctrl->AddTransition(0, "Land", "Loop").ExitTime(1.0f);
    // From a looping state an exit time under 1 comes round on every loop.
    ctrl->AddTransition(0, "Loop", "End").If("go").ExitTime(0.5f);
    Make(ctrl);

    Step(*animator, 0.9f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Land"));
    // 1.1 s in total: Land ends at 1.0 and the rest, about 0.1 s, is already played in Loop.
    Step(*animator, 0.2f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Loop"));
    Step(*animator, 1.1f);  // about 1.2 loops in: past the first loop's half, "go" not set
    // At 1.2 the state is well past 0.5 in total, yet setting the bool does not release it. The
    // exit time has to be crossed again while the condition holds.
    animator->SetBool("go", true);
    Step(*animator, 0.2f);  // about 1.4: before the second loop's half
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Loop"));
    // Goes from about 1.4 to 1.7 and so crosses 1.5, the half of the second loop.
    Step(*animator, 0.3f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("End"));
}

TEST_F(AnimatorTest, ACrossFadeMixesTheTwoStatesOverItsDuration) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddBool("moving");
    ctrl->AddState(0, "Idle", ArmClip(0, 0));
    ctrl->AddState(0, "Walk", ArmClip(10, 10));
    ctrl->AddTransition(0, "Idle", "Walk").If("moving").Duration(0.5f);
    Make(ctrl);

    animator->Advance(kFrame);
    EXPECT_FLOAT_EQ(ArmX(), 0.0f);
    animator->SetBool("moving", true);
    // The frame that starts the fade already counts towards it: 0.25 s of 0.5 s is a weight of one
    // half, and halfway between 0 and 10 is 5. Until the fade is complete the source stays the
    // current state and the target is the next one.
    animator->Advance(0.25f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Walk"));
    EXPECT_NEAR(ArmX(), 5.0f, 1e-4f);
    // The fade reaches its full 0.5 s here, and the target becomes the current state in the same
    // call.
    animator->Advance(0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(ArmX(), 10.0f);

    // Play of the source state during a cross-fade cancels the fade and keeps its time.
    animator->SetBool("moving", false);
    // Starts Idle at half its 1 s clip. The next 0.25 s takes it to 0.75 while it is fading out,
    // and that is the time the second Play has to preserve.
    animator->Play("Idle", 0, 0.5f);
    animator->SetBool("moving", true);
    animator->Advance(0.25f);
    ASSERT_TRUE(animator->IsInTransition(0));
    // Idle is still the current state during the fade, so without a time this means carry on and
    // not restart.
    animator->Play("Idle");
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.75f, 1e-5f);
}

TEST_F(AnimatorTest, AClipChangedAfterItWentIntoAControllerIsPlayedSafely) {
    auto clip = ArmClip(0, 1);
    auto ctrl = std::make_shared<AnimatorController>();
    // The list of bindings for this state is made here. A curve that joins the clip later has no
    // entry in it, and playback has to cope with a clip that has more curves than bindings: the
    // arm still moves and the head stays put.
    ctrl->AddState(0, "S", clip);
    clip->AddPositionKey("Head", 0, {5, 5, 5});  // a mistake: too late to be bound
    Make(ctrl);
    Step(*animator, 0.5f);
    EXPECT_NEAR(ArmX(), 0.5f, 1e-3f);
    EXPECT_EQ(head->LocalPosition(), glm::vec3(0));
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveAnyStateButDoNotRestartTheirOwn) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddBool("moving");
    ctrl->AddBool("dead");
    ctrl->AddState(0, "Idle", ArmClip(0, 0));
    ctrl->AddState(0, "Walk", ArmClip(1, 1));
    ctrl->AddState(0, "Dead", ArmClip(2, 3, 1.0f));
    ctrl->AddTransition(0, "Idle", "Walk").If("moving");
    // Has no source state. That is how Walk can go to Dead below although no transition between
    // the two was added.
    ctrl->AddAnyStateTransition(0, "Dead").If("dead");
    Make(ctrl);

    animator->SetBool("moving", true);
    animator->Advance(kFrame);
    animator->SetBool("dead", true);
    // Enters Dead and also plays this frame in it, hence the extra kFrame in the expected time. A
    // restart on each frame would keep the time near zero instead.
    animator->Advance(kFrame);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Dead"));
    Step(*animator, 0.5f);
    // "dead" is still true, yet Dead kept playing rather than restarting each frame.
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f + kFrame, 1e-3f);
}

TEST_F(AnimatorTest, PlayJumpsToANormalisedTimeAndStandsStillAtSpeedZero) {
    // The aiming pose: a clip sweeping the arm, played at a time with speed 0.
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddFloat("animation_speed", 1.0f);
    ctrl->AddState(0, "Idle", ArmClip(0, 0));
    // The clip is 2 s long, so normalised 0.25 is 0.5 s in and puts the arm at 2.5.
    ctrl->AddState(0, "IdleLeft", ArmClip(0, 10, 2.0f)).SpeedParameter("animation_speed");
    Make(ctrl);
    animator->SetFloat("animation_speed", 0.0f);

    struct Case {
        float normalised, x;
    } cases[] = {{0.5f, 5.0f}, {0.0f, 0.0f}, {1.0f, 10.0f}, {0.25f, 2.5f}};
    // The times jump back and forth on purpose: each Play has to seek to its own time whatever the
    // row before left behind. At 1.0 the clip, which does not loop, shows its last key and does
    // not wrap to the first.
    for (const Case& c : cases) {
        animator->Play("IdleLeft", 0, c.normalised);
        // With the speed at 0 this adds no time. It is needed to write the new pose to the nodes.
        animator->Advance(kFrame);
        EXPECT_NEAR(ArmX(), c.x, 1e-4f) << c.normalised;
        EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, c.normalised, 1e-6f);
    }
    // Without a time, Play keeps the state that is already playing where it is.
    animator->SetFloat("animation_speed", 1.0f);
    // The last row left the state at 0.25. Half a second of a 2 s clip adds another 0.25, which
    // gives the 0.5 that Play must not disturb.
    animator->Advance(0.5f);
    animator->Play("IdleLeft");
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    // An unknown state changes nothing.
    animator->Play("NoSuchState", 0, 0.0f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("IdleLeft"));
    // Layer -1 finds the state's layer.
    animator->Play("Idle");
    // Play takes effect at once; no Advance is needed for the new state to be reported.
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, TheSpeedParameterScalesTheStatesOwnSpeedAndTheAnimatorsSpeed) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddFloat("AnimationSpeed", 1.0f);
    ctrl->AddState(0, "Belt", ArmClip(0, 4, 2.0f, true))
        .Speed(0.5f)
        .SpeedParameter("AnimationSpeed");
    Make(ctrl);
    // The name is hashed at compile time, and the setter accepts the id in place of the string.
    constexpr int kSpeedId = Animator::StringToHash("AnimationSpeed");

    animator->SetFloat(kSpeedId, 1.28f);
    Step(*animator, 1.0f);  // 1 s x 0.5 x 1.28 = 0.64 s of a 2 s clip
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.32f, 1e-4f);
    // The reported speed is the state's own speed times its parameter: 0.5 x 1.28.
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).speed, 0.64f, 1e-6f);
    // The arm covers 4 units over the clip, and 0.32 of that is 1.28.
    EXPECT_NEAR(ArmX(), 1.28f, 1e-3f);
    animator->SetSpeed(2.0f);
    // At animator speed 2 the same second plays 1.28 s of the clip, 0.64 of its length, on top of
    // the 0.32 already done.
    Step(*animator, 1.0f);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.32f + 0.64f, 1e-3f);
}

TEST_F(AnimatorTest, HigherLayersOverrideTheBaseByTheirWeight) {
    auto base = ArmClip(0, 0);
    base->AddRotationKey("Body", 0, glm::quat(1, 0, 0, 0));
    auto fear = ArmClip(10, 10);
    fear->AddRotationKey("Body", 0, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    fear->AddScaleKey("Head", 0, {3, 3, 3});  // only the fear layer touches the head
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState(0, "Idle", base);
    // AddLayer returns the new layer's index, here 1, which the states of that layer are then
    // added to. The weight starts at 0, so the layer has no say until it is raised.
    int layer = ctrl->AddLayer("Fear", 0.0f);
    ctrl->AddState(layer, "Shiver", fear);
    Make(ctrl);
    ASSERT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Fear"), 1);

    struct Case {
        float weight, x, degrees, headScale;
    } cases[] = {{0.0f, 0, 0, 1}, {0.25f, 2.5f, 22.5f, 1.5f}, {0.5f, 5, 45, 2}, {1.0f, 10, 90, 3}};
    // Weight 0.25 gives x = 2.5, a quarter of the way from 0 to 10, and a head scale of 1 + 0.25 x
    // 2 = 1.5, where 1 is the scale the head started with.
    for (const Case& c : cases) {
        animator->SetLayerWeight(1, c.weight);
        animator->Advance(kFrame);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), c.weight);
        EXPECT_NEAR(ArmX(), c.x, 1e-4f) << c.weight;
        // The angle has to follow the weight evenly. Blending the quaternion components linearly
        // and normalising would give about 21.6 degrees at 0.25, not 22.5.
        EXPECT_NEAR(ZDegrees(body->LocalRotation()), c.degrees, 1e-3f) << c.weight;
        // What no lower layer animates blends from the pose the nodes had at the start.
        EXPECT_NEAR(head->LocalScale().x, c.headScale, 1e-4f) << c.weight;
    }
    // Weights above 1 are clamped to 1.
    animator->SetLayerWeight(1, 7.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
}

TEST_F(AnimatorTest, EventsFireOnceWithTheirArgumentsAlsoAcrossLoops) {
    auto clip = ArmClip(0, 1, 1.0f, true);
    clip->AddEvent(0.0f, "CallEvent", 1);
    clip->AddEvent(0.5f, "CallCommand", std::string("se_heli_1"));
    // Sits exactly on the end of the clip, which is also the moment the next loop starts.
    clip->AddEvent(1.0f, "CloseSelf");
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState(0, "Heli", clip);
    Make(ctrl);

    // At a loop boundary the end of one loop (CloseSelf at 1.0) comes before
    // the start of the next (CallEvent at 0.0).
    // Quarter-second frames land exactly on the event times: still once each.
    for (int i = 0; i < 9; ++i) animator->Advance(0.25f);
    // Nine quarters are 2.25 loops: two complete passes of three events each, then the event at
    // the start of the third.
    EXPECT_EQ(receiver->calls,
              (std::vector<std::string>{"CallEvent:1", "CallCommand:se_heli_1", "CloseSelf",
                                        "CallEvent:1", "CallCommand:se_heli_1", "CloseSelf",
                                        "CallEvent:1"}));
    // One long frame fires everything it crosses, in time order.
    receiver->calls.clear();
    // Crosses 2.5, then 3.0 twice over: as the end of the third loop and as the start of the
    // fourth.
    animator->Advance(1.0f);  // 2.25 -> 3.25
    EXPECT_EQ(receiver->calls,
              (std::vector<std::string>{"CallCommand:se_heli_1", "CloseSelf", "CallEvent:1"}));
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopFiresItsEventsOnceAndAQuietLayerNone) {
    auto once = ArmClip(0, 1, 1.0f);
    once->AddEvent(0.4f, "CallEvent", 2);
    // Lies on the clip's last instant. Time played after the end must neither miss it nor fire it
    // again.
    once->AddEvent(1.0f, "CallEvent", 3);
    auto hidden = ArmClip(0, 1, 1.0f, true);
    hidden->AddEvent(0.1f, "Hidden");
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState(0, "Fall", once);
    // A weight of 0 silences the layer's events. At full weight the looping clip would send Hidden
    // three times in the 3 s below.
    int layer = ctrl->AddLayer("Over", 0.0f);
    ctrl->AddState(layer, "Loop", hidden);
    Make(ctrl);

    Step(*animator, 3.0f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"CallEvent:2", "CallEvent:3"}));
    // Frames that end exactly on an event's time fire it once too.
    receiver->calls.clear();
    // Going back to 0 makes the events due again.
    animator->Play("Fall", 0, 0.0f);
    // The second frame ends at 0.4 and the fifth at 1.0, give or take float rounding in the sums.
    // An event on such an edge could easily fall between two frames or be counted in both.
    for (int i = 0; i < 8; ++i) animator->Advance(0.2f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"CallEvent:2", "CallEvent:3"}));
}

TEST_F(AnimatorTest, AStateEnteredByATransitionFiresItsEventAtZero) {
    auto idle = ArmClip(0, 0);
    auto land = ArmClip(0, 1);
    land->AddEvent(0.0f, "CallEvent", 7);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddBool("landing");
    ctrl->AddState(0, "Idle", idle);
    ctrl->AddState(0, "Land", land);
    ctrl->AddTransition(0, "Idle", "Land").If("landing");
    Make(ctrl);
    // Idle is playing and Land's event must not leak out of a state that has not been entered.
    Step(*animator, 0.5f);
    EXPECT_TRUE(receiver->calls.empty());
    animator->SetBool("landing", true);
    // The event lies at the very start of Land, so it depends on the entry itself counting as
    // reaching 0. Only the first of these 30 frames may fire it.
    Step(*animator, 0.5f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"CallEvent:7"}));
}

TEST_F(AnimatorTest, AnEventHandlerMayDestroyTheAnimatorsNode) {
    struct Killer : Component {
        bool ReceiveMessage(std::string_view name, const MessageArg&) override {
            // Runs in the middle of Advance and takes away the node, the animator and this
            // component. After a message has been delivered the animator must not touch itself
            // before it knows it still exists.
            if (name == "CloseSelf") DestroyImmediate(GetNode());
            return true;
        }
    };
    auto clip = ArmClip(0, 1, 1.0f, true);
    clip->AddEvent(0.1f, "CloseSelf");
    // Due at the same time as CloseSelf, but added after it. With the node gone this one must not
    // be sent.
    clip->AddEvent(0.1f, "After");
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState(0, "S", clip);
    Make(ctrl);
    root->AddComponent<Killer>();
    // A handle turns false when its object is destroyed, which the raw pointer cannot show.
    Handle<Animator> h(animator);
    animator->Advance(0.2f);
    EXPECT_FALSE(h);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"CloseSelf"}));
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesThePoseAloneAndStartsOverWhenEnabled) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddBool("moving");
    ctrl->AddState(0, "Idle", ArmClip(0, 10, 1.0f, true));
    ctrl->AddState(0, "Walk", ArmClip(20, 20));
    ctrl->AddTransition(0, "Idle", "Walk").If("moving");
    Make(ctrl);
    // From here on the scene's frames move the animator, since Make had set it to manual.
    animator->SetUpdateMode(AnimatorUpdateMode::Normal);
    auto frame = [&] {
        Time::BeginFrame(kFrame);
        scene.Update();
        scene.RunCoroutines();
        scene.LateUpdate();
        scene.EndFrame();
    };
    // 15 frames are 0.25 s, and Idle covers 10 units per second: x = 2.5.
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_NEAR(ArmX(), 2.5f, 1e-3f);

    for (bool keep : {false, true}) {
        animator->SetKeepStateOnDisable(keep);
        // A ragdoll takes over: the game moves the bone, the animator keeps off it.
        animator->SetEnabled(false);
        arm->SetLocalPosition({-3, 7, 0});
        // Comparing the version as well catches a write that happens to store the same position.
        unsigned version = arm->PoseVersion();
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_EQ(arm->LocalPosition(), glm::vec3(-3, 7, 0)) << keep;
        EXPECT_EQ(arm->PoseVersion(), version) << keep;
        animator->Advance(kFrame);  // a manual call on a disabled animator does nothing either
        EXPECT_EQ(arm->LocalPosition(), glm::vec3(-3, 7, 0)) << keep;
        animator->SetEnabled(true);
        frame();
        // Starting over puts Idle back at its start; keeping the state goes on from 0.25 s.
        float t = keep ? 16 * kFrame : kFrame;
        EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, t, 1e-4f) << keep;
        EXPECT_NEAR(ArmX(), t * 10, 1e-3f) << keep;
        // Completes 15 frames since the start-over, so the second pass again begins at 0.25 s.
        // That pass keeps its state and ends at 30 frames, 0.5 s, which is the x = 5 expected
        // below.
        for (int i = 0; i < 14; ++i) frame();
    }

    // Hiding the node counts as disabling; what is set while hidden survives
    // the start-over, which happened when it was hidden.
    animator->SetKeepStateOnDisable(false);
    root->SetActive(false);
    animator->SetBool("moving", true);
    frame();
    EXPECT_NEAR(ArmX(), 5.0f, 1e-3f);
    root->SetActive(true);
    // Idle starts over and leaves for Walk within this one frame, because the bool is already set.
    frame();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(ArmX(), 20.0f);
}

TEST_F(AnimatorTest, AStillPoseIsNotRewrittenEveryFrame) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState(0, "Hold", ArmClip(2, 2));
    Make(ctrl);
    animator->Advance(kFrame);
    // Taken after the first Advance, which has to write: it moves the arm from 0 to 2. The 30
    // frames after it arrive at the same value and must leave the version alone.
    unsigned version = arm->PoseVersion();
    Step(*animator, 0.5f);
    EXPECT_EQ(arm->PoseVersion(), version);
}

TEST_F(AnimatorTest, PropertiesTheNextStateDoesNotAnimateGoBackToTheRestPose) {
    auto idle = ArmClip(0, 0);
    idle->AddActiveKey("Head", 0, false);
    auto walk = std::make_shared<AnimationClip>();
    // Shares no property with Idle. The arm and the head's active flag are therefore left without
    // a curve once Walk is playing.
    walk->AddScaleKey("Body", 0, {2, 2, 2});
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddBool("moving");
    ctrl->AddState(0, "Idle", idle);
    ctrl->AddState(0, "Walk", walk);
    ctrl->AddTransition(0, "Idle", "Walk").If("moving");
    Make(ctrl);
    // Has to come before the first Advance. Later the animator would already have put the arm at
    // 0, and that would pass for the rest pose.
    arm->SetLocalPosition({4, 0, 0});  // the rest pose, taken at the first evaluation

    animator->Advance(kFrame);
    EXPECT_FLOAT_EQ(ArmX(), 0.0f);
    EXPECT_FALSE(head->ActiveSelf());
    animator->SetBool("moving", true);
    animator->Advance(kFrame);
    // Back to the 4 set above, not to zero and not to Idle's last value.
    EXPECT_FLOAT_EQ(ArmX(), 4.0f);
    EXPECT_TRUE(head->ActiveSelf());
    EXPECT_FLOAT_EQ(body->LocalScale().x, 2.0f);
}

TEST_F(AnimatorTest, InstantiateCopiesDriveTheirOwnNodesAndShareTheController) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddBool("moving");
    ctrl->AddState(0, "Idle", ArmClip(0, 0));
    ctrl->AddState(0, "Walk", ArmClip(0, 10, 1.0f, true));
    ctrl->AddTransition(0, "Idle", "Walk").If("moving");

    // A template outside the scene, with its bone map.
    auto tmpl = Node::Create("EnemyTemplate");
    Node* hips = tmpl->CreateChild("Body");
    hips->CreateChild("ArmL");
    auto* ta = tmpl->AddComponent<Animator>(ctrl);
    // Points at the template's own node. Each copy has to end up with the matching node of its own
    // tree, which the lookups after Instantiate check.
    ta->SetBone(HumanBone::Hips, hips);
    ta->SetUpdateMode(AnimatorUpdateMode::Manual);

    Node* a = Instantiate(*tmpl, scene);
    Node* b = Instantiate(*tmpl, scene);
    auto* aa = a->GetComponent<Animator>();
    auto* ab = b->GetComponent<Animator>();
    ASSERT_TRUE(aa && ab);
    EXPECT_EQ(aa->Controller().get(), ctrl.get());
    EXPECT_EQ(ab->Controller().get(), ctrl.get());
    EXPECT_EQ(aa->GetBoneTransform(HumanBone::Hips), a->Find("Body"));
    EXPECT_EQ(ab->GetBoneTransform(HumanBone::Hips), b->Find("Body"));

    aa->SetBool("moving", true);
    // Only this copy was told to move: it enters Walk and reaches 2.5 after 0.25 s, while its
    // sibling and the template stay at 0.
    Step(*aa, 0.25f);
    ab->Advance(kFrame);
    EXPECT_NEAR(a->Find("Body/ArmL")->LocalPosition().x, 2.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b->Find("Body/ArmL")->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(tmpl->Find("Body/ArmL")->LocalPosition().x, 0.0f);

    // A copy of a live, already bound animator drives the copy's nodes, from the same state.
    Node* c = Instantiate(*a, scene);
    auto* ac = c->GetComponent<Animator>();
    EXPECT_TRUE(ac->GetCurrentStateInfo(0).IsName("Walk"));
    // The copy goes on from the 0.25 s it inherited to 0.5 s, so x = 5. Starting Walk afresh would
    // give 2.5.
    Step(*ac, 0.25f);
    EXPECT_NEAR(c->Find("Body/ArmL")->LocalPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(a->Find("Body/ArmL")->LocalPosition().x, 2.5f, 1e-3f);
}

TEST_F(AnimatorTest, TheBoneMapReadsNullOnceABoneIsGone) {
    // An empty controller will do, because the bone map does not depend on states or clips.
    Make(std::make_shared<AnimatorController>());
    animator->SetBone(HumanBone::Hips, body);
    animator->SetBone(HumanBone::Head, head);
    // The slot is just a key: the node given to it need not look like that bone.
    animator->SetBone(HumanBone::LeftUpperLeg, arm);
    EXPECT_TRUE(animator->IsHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Head), head);
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::LeftUpperLeg), arm);
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::RightUpperLeg), nullptr);
    DestroyImmediate(head);
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Head), nullptr);
}

TEST_F(AnimatorTest, StateBehavioursRunOnEntryAlsoOnReentry) {
    // Clears a bool whenever its state is entered.
    struct ClearBool : AnimatorStateBehaviour {
        std::string name;
        // Belongs to the test body, so it has to outlive the controller that holds this behaviour.
        // It does, being declared before the controller and destroyed after it.
        int* entries;
        ClearBool(std::string n, int* e) : name(std::move(n)), entries(e) {}
        void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int) override {
            EXPECT_TRUE(s.IsName("Happy"));
            // Clearing the bool on entry is what stops the any-state transition, which may
            // re-enter its own state, from firing on each frame.
            a.SetBool(name, false);
            ++*entries;
        }
    };
    int entries = 0;
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddBool("happy");
    ctrl->AddState(0, "Idle", ArmClip(0, 0));
    ctrl->AddState(0, "Happy", ArmClip(1, 1))
        .AddBehaviour(std::make_shared<ClearBool>("happy", &entries));
    // Without CanTransitionToSelf the second request below would be ignored, since Happy is
    // already playing.
    ctrl->AddAnyStateTransition(0, "Happy").If("happy").CanTransitionToSelf(true);
    Make(ctrl);

    animator->SetBool("happy", true);
    animator->Advance(kFrame);
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(animator->GetBool("happy"));
    // The bool was cleared on entry, so this frame stays in Happy and the count does not change.
    animator->Advance(kFrame);
    EXPECT_EQ(entries, 1);
    animator->SetBool("happy", true);
    animator->Advance(kFrame);
    EXPECT_EQ(entries, 2);
    EXPECT_FALSE(animator->GetBool("happy"));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddFloat("speed");
    ctrl->AddState(0, "Idle", ArmClip(0, 0));
    Make(ctrl);
    int warnings = 0;
    int id = Log::AddListener([&](LogLevel level, std::string_view) {
        if (level == LogLevel::Warning) ++warnings;
    });
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("nope", true);
        animator->SetBool("speed", true);  // wrong type
    }
    Log::RemoveListener(id);
    // Six bad calls, but one warning per distinct mistake: the unknown name and the wrong type.
    EXPECT_EQ(warnings, 2);
    // Read after the listener is gone, so nothing these getters might log can alter the count. An
    // unknown bool reads false, and the float keeps its default of 0.
    EXPECT_FALSE(animator->GetBool("nope"));
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.0f);
}
