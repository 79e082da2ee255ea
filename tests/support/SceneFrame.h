#pragma once
// One frame of a scene as the app's frame loop runs it, for tests that drive a
// scene by hand: the fixed steps that are due, then Update, the coroutines,
// LateUpdate and the end of the frame (deferred destroys).
#include "engine/core/Input.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace testsupport {

inline void RunSceneFrame(engine::Scene& scene, double frameSeconds) {
    engine::Time::BeginFrame(frameSeconds);
    for (int n = engine::Time::FixedStepsDue(); n > 0; --n) {
        engine::Time::BeginFixedStep();
        scene.FixedUpdate();
        engine::Time::EndFixedStep();
    }
    scene.Update();
    scene.RunCoroutines();
    scene.LateUpdate();
    scene.EndFrame();
}

// A frame for a scene that waits on other threads: the work they posted for
// the main thread (web replies, ad results) runs first, as in the app, then
// Update, the coroutines, LateUpdate and the end of the frame. No fixed
// steps: nothing in such a scene moves with the physics.
inline void RunPostedWorkAndFrame(engine::Scene& scene, double frameSeconds = 1.0 / 60.0) {
    engine::Time::BeginFrame(frameSeconds);
    engine::Input::BeginFrame();
    engine::MainThread::RunPending();
    scene.Update();
    scene.RunCoroutines();
    scene.LateUpdate();
    scene.EndFrame();
}

}  // namespace testsupport
