#pragma once
// Input for the current frame. Positions are screen pixels with the origin at
// the bottom-left and y up (the convention of the cameras' screen-to-world).
// The primary pointer is mouse button 0 or the first touch.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The few keyboard keys the game reads (developer tools only; play is by touch).
enum class KeyCode { Space, F12 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    // Primary pointer.
    static bool GetPointerDown();  // went down this frame
    static bool GetPointer();      // held
    static bool GetPointerUp();    // went up this frame
    static glm::vec2 PointerPosition();
    // Mouse-style names for the same pointer; only button 0 exists.
    static bool GetMouseButtonDown(int button) { return button == 0 && GetPointerDown(); }
    static bool GetMouseButton(int button) { return button == 0 && GetPointer(); }
    static bool GetMouseButtonUp(int button) { return button == 0 && GetPointerUp(); }
    static int TouchCount();
    static Touch GetTouch(int index);
    // The back key (Escape, or the Android back key) went down this frame.
    static bool GetBackDown();
    // The key went down this frame.
    static bool GetKeyDown(KeyCode key);

    // ---- capture ---------------------------------------------------------------------
    // A full-screen overlay above the game (a placeholder ad of the ad network)
    // captures the pointer: while captured the getters above report no pointer,
    // no touches and no back key, so the game and the UI event system beneath
    // get nothing without knowing why. The overlay reads the Raw* getters. The
    // position keeps following the pointer either way.
    static void SetCaptured(bool captured);
    static bool Captured();
    static bool RawPointerDown();
    static bool RawPointer();
    static bool RawPointerUp();
    static bool RawBackDown();

    // ---- fed by the backends and the input script ----------------------------------
    static void Reset();
    static void BeginFrame();  // clears the edges of the last frame
    static void FeedPointerDown(glm::vec2 position);
    static void FeedPointerMove(glm::vec2 position);
    static void FeedPointerUp(glm::vec2 position);
    static void FeedBack();
    static void FeedKey(KeyCode key);
};

}  // namespace engine
