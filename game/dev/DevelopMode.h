#pragma once
// DevelopMode: whether this run may open the developer tools (the developer
// menu, the stage's tuning panel and its buttons). A player's build never
// shows them: they need either
//   - a developer build: CMake's HOSEPLAY_DEVELOPER=ON, or the Debug build type; or
//   - the --develop switch, which also opens the developer menu instead of
//     the title once boot is done.
// In such a run F12 opens the developer menu from any layer once boot is done.
namespace game {

class DevelopMode {
  public:
    static constexpr const char* kOption = "develop";

    // Adds --develop; call before the engine parses the command line.
    static void AddCommandLineOptions();
    // --develop was given.
    static bool FlagGiven();
    // Compiled as a developer build.
    static bool DeveloperBuild();
    static bool Enabled() { return FlagGiven() || DeveloperBuild(); }
    // F12 went down this frame in a run that allows the menu.
    static bool MenuKeyDown();
};

}  // namespace game
