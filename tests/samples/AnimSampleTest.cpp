// The animation sample: copies of one figure share a controller, walk at
// their own speeds and hold the aim the override layer was played at.
#include "samples/AnimSample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

TEST(AnimSampleTest, WalkersShareOneControllerWalkAtTheirSpeedsAndHoldTheirAim) {
    Time::Reset();
    Scene scene("sample:anim");
    BuildAnimSample(scene);
    // Thirty frames of 1/60 s make half a second. BeginFrame comes first so that the updates see
    // the new time.
    for (int f = 0; f < 30; ++f) {
        Time::BeginFrame(1.0 / 60.0);
        scene.Update();
        scene.RunCoroutines();
        scene.LateUpdate();
        scene.EndFrame();
    }
    const float speed[] = {0.5f, 1.0f, 1.5f};
    const float aimDegrees[] = {45.0f, 90.0f, 135.0f};
    const Animator* first = nullptr;
    for (int i = 0; i < 3; ++i) {
        Node* w = scene.FindRoot("Walker" + std::to_string(i));
        ASSERT_NE(w, nullptr);
        auto* a = w->GetComponent<Animator>();
        ASSERT_NE(a, nullptr);
        if (!first) first = a;
        // The pointers are compared, so equal copies of the controller would fail.
        EXPECT_EQ(a->Controller().get(), first->Controller().get());
        // After 0.5 s the walkers stand at 0.25, 0.5 and 0.75 of the walk, so one cycle at speed 1
        // takes a second.
        EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.5f * speed[i], 1e-3f) << i;
        EXPECT_TRUE(a->GetCurrentStateInfo(1).IsName("Aim.Sweep"));
        glm::quat q = w->Find("Hips/ArmR")->LocalRotation();
        // A turn about z by an angle has z = sin and w = cos of half of it, hence the doubling:
        // for 90 degrees both are 0.707, atan2 gives 45, and twice that is 90.
        EXPECT_NEAR(glm::degrees(2.0f * std::atan2(q.z, q.w)), aimDegrees[i], 1e-2f) << i;
        EXPECT_EQ(a->GetBoneTransform(HumanBone::Hips), w->Find("Hips"));
    }
}
