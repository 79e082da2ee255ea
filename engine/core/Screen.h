#pragma once
// The screen the game draws to, and what the game asks of the device.
#include <string>

#include <glm/glm.hpp>

namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

// The edges of the screen that system bars and cut-outs (the notch, the home
// indicator) cover, in pixels.
struct SafeInsets {
    int top = 0, bottom = 0, left = 0, right = 0;
};

class Screen {
  public:
    static int Width();
    static int Height();
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
    // Set by the backend when the window (or the headless canvas) changes size.
    static void SetSize(int width, int height);
    static float Dpi() { return 160.0f; }
    // The part of the screen nothing covers, in pixels from the bottom-left
    // (x, y, width, height), as Input's positions: the screen less the insets,
    // never less than one pixel each way. Devices report the insets; desktop and
    // headless runs have none unless `--safe-area` gives them.
    static glm::vec4 SafeArea();
    static SafeInsets GetSafeInsets();
    // Negative insets count as 0.
    static void SetSafeInsets(SafeInsets insets);
};

class Application {
  public:
    // -1: as fast as the backend goes (headless), or the display's refresh.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Ends the app after this frame.
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();
    // True in headless runs (no window, no sound device).
    static bool IsHeadless();
    static void SetHeadless(bool headless);
    // The persistent data folder (ends without a slash).
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
};

}  // namespace engine
