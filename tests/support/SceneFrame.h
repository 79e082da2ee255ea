#pragma once
// One frame of a scene as the app's frame loop runs it, for tests that drive a
// scene by hand: the fixed steps that are due, then Update, the coroutines,
// LateUpdate and the end of the frame (deferred destroys).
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

}  // namespace testsupport
