/*
 * Swaps the music piece by name on top of the base player, resetting its state machine first so
 * that the next start is a fresh one.
 */
#include "game/sound/SoundBGM.h"

namespace game {

void SoundBGM::ChangeBGMClip(const std::string& bgm_name, float play_time) {
    // current_bgm_name starts empty, so a first request for "" returns here and leaves the
    // source's clip as it is.
    if (bgm_name == current_bgm_name) return;
    ResetBGM();
    engine::AudioClipRef clip = bgm;
    if (bgm_name == "pien")
        clip = bgm_pien;
    else if (bgm_name == "bonus")
        clip = bgm_bonus;
    if (engine::AudioSource* source = bgmSource.Get()) {
        source->SetClip(clip);
        if (play_time > 0) source->SetTime(play_time);
    }
    current_bgm_name = bgm_name;
}

}  // namespace game
