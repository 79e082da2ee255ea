#pragma once
// Game time. The frame loop advances it; everything else reads it.
// Inside FixedUpdate and the physics step, DeltaTime() is the fixed step.
namespace engine {

class Time {
  public:
    static constexpr double kDefaultFixedDeltaTime = 0.02;
    static constexpr int kMaxFixedStepsPerFrame = 8;
    // A frame longer than this (a stall, a debugger) counts as this long.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(double seconds);
    static double GameTime();      // scaled seconds since the app started
    static double UnscaledTime();  // real (or headless) seconds since start
    static double FixedTime();     // game time at the current fixed step
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int FrameCount();
    static bool InFixedStep();

    // ---- driven by the frame loop ---------------------------------------------
    static void Reset();
    // Starts a frame that lasted `unscaledSeconds`; returns the scaled delta.
    static void BeginFrame(double unscaledSeconds);
    // How many fixed steps are due this frame (at most kMaxFixedStepsPerFrame).
    static int FixedStepsDue();
    static void BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace engine
