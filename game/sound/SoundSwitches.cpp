/*
 * Keeps the player's two sound choices in step between memory, the saved file and the sound
 * manager.
 */
#include "game/sound/SoundSwitches.h"

#include "engine/core/Node.h"
#include "game/sound/SoundManager.h"

namespace game {

void SoundSwitches::Awake() {
    state_ = SoundSwitchFile::Read();
    Apply();
}

void SoundSwitches::Start() {
    Apply();
}

void SoundSwitches::SetMusicOn(bool on) {
    // An unchanged value returns early, so the file is written only on a real flip.
    if (state_.music_on == on) return;
    state_.music_on = on;
    SoundSwitchFile::Write(state_);
    Apply();
}

void SoundSwitches::SetEffectsOn(bool on) {
    if (state_.effects_on == on) return;
    state_.effects_on = on;
    SoundSwitchFile::Write(state_);
    Apply();
}

void SoundSwitches::Apply() {
    if (auto* sound = GetComponent<SoundManager>()) {
        sound->SetMusicOn(state_.music_on);
        sound->SetEffectsOn(state_.effects_on);
    }
}

}  // namespace game
