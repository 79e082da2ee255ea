#pragma once
// SoundSwitches: the player's music and effects switches, on "SystemCore"
// beside the sound manager. They are read from the data folder when the game
// starts (SoundSwitchFile), saved each time one flips, and handed to the
// sound manager, which gates what is heard and nothing else:
//
//   if (auto* switches = game::SystemCore<game::SoundSwitches>()) switches->ToggleMusic();
#include "engine/core/Component.h"
#include "game/data/SoundSwitchFile.h"

namespace game {

class SoundSwitches : public engine::Component {
  public:
    bool MusicOn() const { return state_.music_on; }
    bool EffectsOn() const { return state_.effects_on; }
    // Flip, save and apply. A failed save is logged; the switch still flips
    // for this run.
    void SetMusicOn(bool on);
    void SetEffectsOn(bool on);
    void ToggleMusic() { SetMusicOn(!MusicOn()); }
    void ToggleEffects() { SetEffectsOn(!EffectsOn()); }

    // Reads the saved switches (once) and applies them.
    void Awake() override;
    // Again once every component is in place: the sound manager may have
    // joined the node after this one.
    void Start() override;

  private:
    void Apply();
    SoundSwitchState state_;
};

}  // namespace game
