/*
 * One flag holds whether the game is left; Leave and Return change it together with the sound
 * device's pause.
 */
#include "engine/app/FocusPause.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool gLeft = false;
}  // namespace

void FocusPause::Leave() {
    if (gLeft) return;
    gLeft = true;
    Mixer::SetDevicePaused(true);
    Log::Info("App: the game was left, paused");
}

void FocusPause::Return() {
    if (!gLeft) return;
    gLeft = false;
    Mixer::SetDevicePaused(false);
    Log::Info("App: the game is back, resumed");
}

bool FocusPause::IsLeft() {
    return gLeft;
}

// Resumes the device whatever the flag says, so no pause carries over.
void FocusPause::Reset() {
    gLeft = false;
    Mixer::SetDevicePaused(false);
}

}  // namespace engine
