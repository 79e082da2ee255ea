// Building state graphs in code: defaults, bindings shared between clips and
// the errors a builder can make.
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"

using namespace engine;

// Treats the controller as plain data: states, layers, transitions and parameters are added by
// name and read back by index, with no scene or animator involved. Adding a state with a clip also
// merges the clip's curves into one binding list for the whole controller. Calls that name a
// missing layer or state are expected to log an error and leave the graph as it was.
TEST(AnimatorControllerTest, ClipsOnTheSamePathAndPropertyShareOneBinding) {
    auto a = std::make_shared<AnimationClip>();
    a->AddPositionKey("Body/ArmL", 0, {0, 0, 0}).AddEulerKey("Body/ArmL", 0, {0, 0, 10});
    auto b = std::make_shared<AnimationClip>();
    b->AddRotationKey("Body/ArmL", 0, glm::quat(1, 0, 0, 0)).AddActiveKey("Fx", 0, true);
    AnimatorController c;
    c.AddState(0, "A", a);
    c.AddState(0, "B", b);
    // Euler and quaternion keys both write the rotation: one binding.
    ASSERT_EQ(c.Bindings().size(), 3u);
    // The numbers index Bindings() in order of first use: A adds position as 0 and rotation as 1,
    // B reuses 1 and adds the active flag of Fx as 2.
    EXPECT_EQ(c.Layer(0).states[0].CurveBindings(), (std::vector<int>{0, 1}));
    EXPECT_EQ(c.Layer(0).states[1].CurveBindings(), (std::vector<int>{1, 2}));
}

TEST(AnimatorControllerTest, TheFirstStateIsTheDefaultUntilToldOtherwise) {
    AnimatorController c;
    EXPECT_EQ(c.LayerCount(), 1);
    EXPECT_EQ(c.Layer(0).name, "Base Layer");
    c.AddState(0, "Idle");
    c.AddState(0, "Walk");
    EXPECT_EQ(c.Layer(0).defaultState, 0);
    c.SetDefaultState(0, "Walk");
    EXPECT_EQ(c.Layer(0).defaultState, 1);
    EXPECT_EQ(c.FindState(0, AnimatorStringToHash("Walk")), 1);
    EXPECT_EQ(c.FindState(0, AnimatorStringToHash("Run")), -1);
}

TEST(AnimatorControllerTest, BuilderMistakesAreLoggedAndHarmless) {
    int errors = 0;
    // The lambda counts through a reference to a local, so it must be removed before that local
    // goes out of scope.
    int id = Log::AddListener([&](LogLevel level, std::string_view) {
        if (level == LogLevel::Error) ++errors;
    });
    AnimatorController c;
    c.AddState(0, "Idle");
    c.AddTransition(0, "Nowhere", "Idle").If("x");
    c.AddState(3, "Lost");
    c.AddAnyStateTransition(-1, "Idle");
    c.SetDefaultState(0, "Missing");
    Log::RemoveListener(id);
    // One error for each bad call: unknown source state, layer 3, layer -1 and unknown default
    // state.
    EXPECT_EQ(errors, 4);
    EXPECT_EQ(c.LayerCount(), 1);
    EXPECT_TRUE(c.Layer(0).states[0].transitions.empty());
    EXPECT_TRUE(c.Layer(0).anyStateTransitions.empty());
    EXPECT_EQ(c.Layer(0).defaultState, 0);
}

TEST(AnimatorControllerTest, NamesHashTheSameWayEverywhere) {
    // Compiles only while the hash can be evaluated at compile time.
    static_assert(AnimatorStringToHash("AnimationSpeed") == AnimatorStringToHash("AnimationSpeed"));
    EXPECT_NE(AnimatorStringToHash("aiming"), AnimatorStringToHash("lose"));
    AnimatorController c;
    c.AddFloat("animation_speed", 1.0f);
    EXPECT_EQ(c.FindParameter(AnimatorStringToHash("animation_speed")), 0);
    EXPECT_FLOAT_EQ(c.Parameter(0).defaultFloat, 1.0f);
}
