// Keyframe curves: interpolation per property, clamping, key order and length.
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace {

// Samples hold a quaternion as x, y, z, w, while this constructor takes w first.
glm::quat Q(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

// Angle in degrees about z of a quaternion that turns only about z.
float ZDegrees(const glm::vec4& v) {
    // The half angle comes from both z and w, so its sign survives: z 0.707 with w -0.707 reads as
    // 270 degrees, and the same pair with signs swapped as -90.
    glm::quat q = Q(v);
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

// Returns the clip's first curve, for tests whose keys all go to one node and property. With no
// curves, at() throws.
const AnimationCurve& Only(const AnimationClip& clip) {
    return clip.Curves().at(0);
}

}  // namespace

TEST(AnimationClipTest, PositionAndScaleInterpolateLinearlyAndHoldOutsideTheKeys) {
    AnimationClip clip;
    clip.AddPositionKey("Body", 0.0f, {0, 0, 0}).AddPositionKey("Body", 2.0f, {4, -2, 1});
    const AnimationCurve& c = Only(clip);
    // Time 0.5 is a quarter of the way to the key at 2, so (4, -2, 1) gives (1, -0.5, 0.25). Times
    // -1 and 5 lie outside and give the end keys.
    struct Case {
        float t;
        glm::vec3 want;
    } cases[] = {
        {-1.0f, {0, 0, 0}}, {0.5f, {1, -0.5f, 0.25f}}, {1.0f, {2, -1, 0.5f}}, {5.0f, {4, -2, 1}}};
    for (const Case& k : cases) {
        glm::vec3 got(c.Sample(k.t));
        EXPECT_NEAR(got.x, k.want.x, 1e-5f) << "t=" << k.t;
        EXPECT_NEAR(got.y, k.want.y, 1e-5f) << "t=" << k.t;
        EXPECT_NEAR(got.z, k.want.z, 1e-5f) << "t=" << k.t;
    }
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
}

TEST(AnimationClipTest, QuaternionKeysSlerpTheShortWayAndEulerKeysGoTheWrittenWay) {
    AnimationClip clip;
    glm::quat a = glm::angleAxis(glm::radians(0.0f), glm::vec3(0, 0, 1));
    glm::quat b = glm::angleAxis(glm::radians(270.0f), glm::vec3(0, 0, 1));
    // The 270 degree key has a negative w, so its dot product with the first key is negative;
    // slerp has to flip one sign to go the short way.
    clip.AddRotationKey("Q", 0, a).AddRotationKey("Q", 1, b);
    clip.AddEulerKey("E", 0, {0, 0, 0}).AddEulerKey("E", 1, {0, 0, 270});
    ASSERT_EQ(clip.Curves().size(), 2u);
    // 270 degrees one way is 90 the other: slerp takes the 90, Euler keys the 270.
    EXPECT_NEAR(ZDegrees(clip.Curves()[0].Sample(0.5f)), -45.0f, 1e-3f);
    EXPECT_NEAR(ZDegrees(clip.Curves()[1].Sample(0.5f)), 135.0f, 1e-3f);
}

TEST(AnimationClipTest, ActiveStepsAndHoldsUntilTheNextKey) {
    AnimationClip clip;
    clip.AddActiveKey("Fx", 0, false).AddActiveKey("Fx", 1, true).AddActiveKey("Fx", 2, false);
    const AnimationCurve& c = Only(clip);
    EXPECT_EQ(c.Sample(0.99f).x, 0.0f);
    // A key takes effect exactly at its own time; just before it, at 0.99, the earlier value still
    // holds.
    EXPECT_EQ(c.Sample(1.0f).x, 1.0f);
    EXPECT_EQ(c.Sample(1.99f).x, 1.0f);
    EXPECT_EQ(c.Sample(2.5f).x, 0.0f);
}

TEST(AnimationClipTest, KeysSortWhateverTheOrderAndAKeyAtTheSameTimeReplaces) {
    AnimationClip clip;
    clip.AddPositionKey("A", 1.0f, {10, 0, 0});
    clip.AddPositionKey("A", 0.0f, {0, 0, 0});
    clip.AddPositionKey("A", 1.0f, {2, 0, 0});
    const AnimationCurve& c = Only(clip);
    ASSERT_EQ(c.keys.size(), 2u);
    // Halfway from 0 to the replacing value 2 is 1; had the first key's 10 stayed, this would be
    // 5.
    EXPECT_NEAR(c.Sample(0.5f).x, 1.0f, 1e-6f);
}

TEST(AnimationClipTest, LengthCoversEventsAndAnExplicitLength) {
    AnimationClip clip;
    clip.AddPositionKey("A", 0.5f, {0, 0, 0});
    clip.AddEvent(0.75f, "CallEvent", 1);
    // The event at 0.75 lies after the last key at 0.5, so it sets the length until a longer one
    // is given.
    EXPECT_FLOAT_EQ(clip.Length(), 0.75f);
    clip.SetLength(2.0f);
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
    // Events keep time order; same-time events keep the order they were added.
    clip.AddEvent(0.25f, "B").AddEvent(0.25f, "C");
    ASSERT_EQ(clip.Events().size(), 3u);
    // B and C come first although CallEvent was added before them, as 0.25 is earlier than 0.75.
    EXPECT_EQ(clip.Events()[0].functionName, "B");
    EXPECT_EQ(clip.Events()[1].functionName, "C");
    EXPECT_EQ(clip.Events()[2].functionName, "CallEvent");
}
