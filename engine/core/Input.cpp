/*
 * Holds one frame's input in a single static state that the Feed functions write and the getters
 * read. BeginFrame has to run before the frame's events are fed, since it clears the one-frame
 * edges. Capture masks the ordinary getters but not the feeding, so the state is current when
 * capture ends.
 */
#include "engine/core/Input.h"

namespace engine {
namespace {

struct InputState {
    bool down = false, held = false, up = false, back = false;
    bool captured = false;
    unsigned keysDown = 0;  // bit per KeyCode, this frame
    glm::vec2 position{0};
    std::vector<Touch> touches;
};

InputState& S() {
    static InputState state;
    return state;
}

}  // namespace

bool Input::GetPointerDown() {
    return S().down && !S().captured;
}
bool Input::GetPointer() {
    return S().held && !S().captured;
}
bool Input::GetPointerUp() {
    return S().up && !S().captured;
}
glm::vec2 Input::PointerPosition() {
    return S().position;
}
int Input::TouchCount() {
    return S().captured ? 0 : int(S().touches.size());
}
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    // TouchCount is 0 during capture, so the bounds check also hides the touches then and a
    // default Touch comes back.
    return (index >= 0 && index < TouchCount()) ? t[size_t(index)] : Touch{};
}
bool Input::GetBackDown() {
    return S().back && !S().captured;
}

void Input::SetCaptured(bool captured) {
    S().captured = captured;
}
bool Input::Captured() {
    return S().captured;
}
bool Input::RawPointerDown() {
    return S().down;
}
bool Input::RawPointer() {
    return S().held;
}
bool Input::RawPointerUp() {
    return S().up;
}
bool Input::RawBackDown() {
    return S().back;
}

// Capture and the pointer position are cleared along with the buttons and touches.
void Input::Reset() {
    S() = InputState{};
}

void Input::BeginFrame() {
    InputState& s = S();
    s.down = s.up = s.back = false;
    s.keysDown = 0;
    // Ended touches leave; the one still held reads as stationary until it moves.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : s.touches) t.phase = TouchPhase::Stationary;
}

void Input::FeedPointerDown(glm::vec2 position) {
    InputState& s = S();
    s.down = s.held = true;
    s.position = position;
    // Clearing first keeps the list at one touch, with finger 0, even if a press arrives without a
    // release before it.
    s.touches.clear();
    s.touches.push_back({0, position, TouchPhase::Began});
}

void Input::FeedPointerMove(glm::vec2 position) {
    InputState& s = S();
    s.position = position;
    for (auto& t : s.touches)
        if (t.phase != TouchPhase::Began)
            t.phase = TouchPhase::Moved, t.position = position;
        else
            t.position = position;
}

void Input::FeedPointerUp(glm::vec2 position) {
    InputState& s = S();
    // A release without a press makes no up edge. A press and release within one frame leave both
    // down and up set, with held false.
    if (!s.held) return;
    s.held = false;
    s.up = true;
    s.position = position;
    for (auto& t : s.touches) t.phase = TouchPhase::Ended, t.position = position;
}

void Input::FeedBack() {
    S().back = true;
}

bool Input::GetKeyDown(KeyCode key) {
    // The enum value is the bit number: F12 is 1, so its mask is 2.
    return !S().captured && (S().keysDown & (1u << unsigned(key)));
}

void Input::FeedKey(KeyCode key) {
    S().keysDown |= 1u << unsigned(key);
}

}  // namespace engine
