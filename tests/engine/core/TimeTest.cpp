// Fixed steps per frame.
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TimeTest, SixtyFramesASecondGiveFiftyFixedSteps) {
    Time::Reset();
    int steps = 0;
    for (int f = 0; f < 60; ++f) {
        Time::BeginFrame(1.0 / 60.0);
        // A frame of 1/60 s is shorter than a step of 0.02 s, so some frames run no step and their
        // time carries over to later ones.
        for (int n = Time::FixedStepsDue(); n > 0; --n) {
            Time::BeginFixedStep();
            EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
            Time::EndFixedStep();
            steps++;
        }
    }
    // Sixty frames make 1 s, and 1 / 0.02 = 50.
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-9);
}

TEST(TimeTest, ALongFrameRunsAtMostEightStepsAndTimeScaleSlowsGameTime) {
    Time::Reset();
    Time::BeginFrame(10.0);  // a stall counts as a third of a second
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0 / 3.0, 1e-6);
    // A third of a second holds 16 whole steps, so the cap has to cut in.
    EXPECT_LE(Time::FixedStepsDue(), Time::kMaxFixedStepsPerFrame);

    Time::Reset();
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1);
    EXPECT_NEAR(Time::DeltaTime(), 0.05, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 0.1, 1e-9);
    EXPECT_NEAR(Time::GameTime(), 0.05, 1e-9);
    Time::SetTimeScale(0);
    Time::BeginFrame(0.1);
    // Two steps of 0.02 s fit into 0.05 s.
    EXPECT_EQ(Time::FixedStepsDue(), 2);  // the 0.05 s from before; nothing new
}
