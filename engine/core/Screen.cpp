/*
 * Keeps one process-wide record of the screen's size, orientation and insets and of the app's
 * settings, behind static getters and setters. The setters only store values: nothing here resizes
 * a window or turns a display. The record is a plain static without a lock, while the quit flag
 * beside it is atomic.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

struct ScreenState {
    int width = 540;
    int height = 960;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int targetFrameRate = -1;
    bool headless = false;
    std::string dataPath = ".";
    SafeInsets safe;
};

ScreenState& S() {
    static ScreenState state;
    return state;
}

std::atomic<bool> gQuit{false};

}  // namespace

int Screen::Width() {
    return S().width;
}
int Screen::Height() {
    return S().height;
}
ScreenOrientation Screen::Orientation() {
    return S().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    S().orientation = orientation;
}
// Sizes below 1 become 1, so SafeArea can fit its one-pixel minimum inside the screen.
void Screen::SetSize(int width, int height) {
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
}

// A 540x960 screen with insets top 40 and bottom 20 gives (0, 20, 540, 900). Insets wider than the
// screen still leave a pixel on it: left 600 gives width 1, and x is pulled back from 600 to 539.
glm::vec4 Screen::SafeArea() {
    const SafeInsets& in = S().safe;
    const int w = std::max(1, S().width - in.left - in.right);
    const int h = std::max(1, S().height - in.top - in.bottom);
    const int x = std::min(in.left, S().width - w), y = std::min(in.bottom, S().height - h);
    return {float(x), float(y), float(w), float(h)};
}
SafeInsets Screen::GetSafeInsets() {
    return S().safe;
}
void Screen::SetSafeInsets(SafeInsets insets) {
    S().safe = {std::max(0, insets.top), std::max(0, insets.bottom), std::max(0, insets.left),
                std::max(0, insets.right)};
}

int Application::TargetFrameRate() {
    return S().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    S().targetFrameRate = fps;
}
void Application::Quit() {
    gQuit = true;
}
bool Application::QuitRequested() {
    return gQuit;
}
void Application::ResetQuit() {
    gQuit = false;
}
bool Application::IsHeadless() {
    return S().headless;
}
void Application::SetHeadless(bool headless) {
    S().headless = headless;
}
const std::string& Application::PersistentDataPath() {
    return S().dataPath;
}
// Strips every trailing slash ("a/b//" becomes "a/b") but stops at one character, so the root "/"
// survives.
void Application::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    S().dataPath = std::move(path);
}

}  // namespace engine
