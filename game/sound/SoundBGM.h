#pragma once
// SoundBGM: the music player with the game's three pieces: the main music
// (name ""; any unknown name falls back to it), "bonus" and "pien".
#include <string>

#include "game/sound/SoundBGMBase.h"

namespace game {

class SoundBGM : public SoundBGMBase {
  public:
    // Same name as now: nothing. Otherwise the music resets (stopped, to be
    // started from the beginning by the next PlayBgm), the piece is put on the
    // source and, when play_time > 0, the source seeks to play_time seconds.
    void ChangeBGMClip(const std::string& bgm_name, float play_time);

    // Set in the scene.
    engine::AudioClipRef bgm_pien;
    engine::AudioClipRef bgm_bonus;
    std::string current_bgm_name;
};

}  // namespace game
