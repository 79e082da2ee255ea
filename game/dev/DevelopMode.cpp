/*
 * Answers whether developer features were asked for, from the command line or the build's
 * compile-time define, and whether the menu key was pressed while they are allowed.
 */
#include "game/dev/DevelopMode.h"

#include "engine/app/CommandLine.h"
#include "engine/core/Input.h"

namespace game {

void DevelopMode::AddCommandLineOptions() {
    engine::CommandLine::AddOption(
        kOption, "", "open the developer menu after boot, and let F12 open it again", "");
}

bool DevelopMode::FlagGiven() {
    return engine::CommandLine::Current().Value(kOption) == "1";
}

bool DevelopMode::DeveloperBuild() {
#if defined(HOSEPLAY_DEVELOPER_BUILD)
    return true;
#else
    return false;
#endif
}

}  // namespace game

namespace game {

bool DevelopMode::MenuKeyDown() {
    // The key is tested first, so Enabled is consulted only on a press.
    return engine::Input::GetKeyDown(engine::KeyCode::F12) && Enabled();
}

}  // namespace game
