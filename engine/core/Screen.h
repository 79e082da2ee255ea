#pragma once
// The screen the game draws to, and what the game asks of the device.
#include <string>

namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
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
