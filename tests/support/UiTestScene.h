#pragma once
// Helpers for UI tests: a screen size, one frame as the loop runs it, and the
// pointer fed the way the backends feed it. Points are screen pixels with the
// origin at the bottom-left.
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace testsupport {

inline void UiFrame(engine::Scene& scene, const std::function<void()>& feed = {}) {
    engine::Input::BeginFrame();
    if (feed) feed();
    engine::Time::BeginFrame(1.0 / 60.0);
    scene.Update();
    scene.RunCoroutines();
    scene.LateUpdate();
    scene.EndFrame();
}

inline void Press(engine::Scene& scene, glm::vec2 p) {
    UiFrame(scene, [&] { engine::Input::FeedPointerDown(p); });
}

inline void Release(engine::Scene& scene, glm::vec2 p) {
    UiFrame(scene, [&] {
        engine::Input::FeedPointerMove(p);
        engine::Input::FeedPointerUp(p);
    });
}

// Press and release over two frames.
inline void Tap(engine::Scene& scene, glm::vec2 p) {
    Press(scene, p);
    Release(scene, p);
}

struct UiTestEnvironment {
    explicit UiTestEnvironment(int width = 1080, int height = 1920) {
        engine::Screen::SetSize(width, height);
        engine::Time::Reset();
        engine::Input::Reset();
    }
    ~UiTestEnvironment() { engine::Input::Reset(); }
};

}  // namespace testsupport
