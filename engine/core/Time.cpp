/*
 * Turns real frame lengths into scaled game time and a count of fixed steps. A frame calls
 * BeginFrame, then FixedStepsDue, then a BeginFixedStep/EndFixedStep pair for each step due.
 * Between such a pair, DeltaTime and GameTime answer from the fixed clock instead of the frame
 * clock. Each step pays for itself out of the accumulator, and what is left carries over to the
 * next frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
    double unscaledDelta = 0;
    double delta = 0;
    double fixedDelta = Time::kDefaultFixedDeltaTime;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double accumulator = 0;
    float timeScale = 1;
    int frameCount = 0;
    bool inFixedStep = false;
};

TimeState& S() {
    static TimeState state;
    return state;
}

}  // namespace

float Time::DeltaTime() {
    return float(S().inFixedStep ? S().fixedDelta : S().delta);
}
float Time::UnscaledDeltaTime() {
    return float(S().unscaledDelta);
}
float Time::FixedDeltaTime() {
    return float(S().fixedDelta);
}
// The floor keeps FixedStepsDue from dividing by zero or a negative step.
void Time::SetFixedDeltaTime(double seconds) {
    S().fixedDelta = std::max(seconds, 1e-4);
}
double Time::GameTime() {
    return S().inFixedStep ? S().fixedTime : S().time;
}
double Time::UnscaledTime() {
    return S().unscaledTime;
}
double Time::FixedTime() {
    return S().fixedTime;
}
float Time::TimeScale() {
    return S().timeScale;
}
void Time::SetTimeScale(float scale) {
    S().timeScale = std::max(scale, 0.0f);
}
int Time::FrameCount() {
    return S().frameCount;
}
bool Time::InFixedStep() {
    return S().inFixedStep;
}

void Time::Reset() {
    S() = TimeState{};
}

// The clamp comes before the scale: a 2 s stall at time scale 0.5 adds 1/3 s to the unscaled clock
// and 1/6 s to game time.
void Time::BeginFrame(double unscaledSeconds) {
    TimeState& s = S();
    s.unscaledDelta = std::clamp(unscaledSeconds, 0.0, kMaximumDeltaTime);
    s.delta = s.unscaledDelta * s.timeScale;
    s.unscaledTime += s.unscaledDelta;
    s.time += s.delta;
    s.accumulator += s.delta;
    s.frameCount++;
}

int Time::FixedStepsDue() {
    TimeState& s = S();
    // A small tolerance keeps 1/60 s frames from drifting into an extra or a
    // missing step through rounding.
    constexpr double kEpsilon = 1e-9;
    // With a 0.02 step, 0.05 s in the accumulator gives 2 steps; running them leaves 0.01.
    int due = int((s.accumulator + kEpsilon) / s.fixedDelta);
    // A 1/3 s frame at a 0.02 step is due 16 steps; it gets 8, and the accumulator is cut to 0.16.
    if (due > kMaxFixedStepsPerFrame) {
        // Drop the backlog we can't catch up on rather than spiralling.
        s.accumulator = kMaxFixedStepsPerFrame * s.fixedDelta;
        due = kMaxFixedStepsPerFrame;
    }
    return due;
}

void Time::BeginFixedStep() {
    S().inFixedStep = true;
    S().fixedTime += S().fixedDelta;
    S().accumulator -= S().fixedDelta;
}

void Time::EndFixedStep() {
    S().inFixedStep = false;
}

}  // namespace engine
