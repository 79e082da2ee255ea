#pragma once
// SoundBGMBase: the music player. One looping source and a small state
// machine advanced every frame by the frame time:
//
//   PlayBgm  -> Delay (BGM_DELAY_TIME of silence; a playing source pauses)
//   Delay    -> FadeIn: a source started since the last reset resumes where it
//               paused over BGM_FADE_IN_TIME_UNPAUSE; otherwise it plays from
//               its start position over BGM_FADE_IN_TIME
//   FadeIn   -> Play once the fade is over; volume max_bgm_vol x elapsed / length
//   StopBgm(d) -> FadeOut over d seconds, then Stop with the source paused;
//               the volume only ever falls during a fade-out
//   ResetBGM stops the source at once and forgets it was started.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

enum class BgmState { Stop = 0, Delay = 1, FadeIn = 2, Play = 3, FadeOut = 4 };

class SoundBGMBase : public engine::Component {
  public:
    void PlayBgm();
    void StopBgm(float duration);
    void ResetBGM();
    // Music switched off: the state machine and the source run on unheard, so
    // switching it back on plays whatever the music has got to.
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

    void OnEnable() override;
    // A `bgm` set after the source was added still becomes its clip.
    void Start() override;
    void Update() override;
    // One frame of the state machine (Update passes the frame time).
    void Step(float dt);

    float BGM_DELAY_TIME = 0.5f;
    float BGM_FADE_IN_TIME = 5.0f;
    float BGM_FADE_IN_TIME_UNPAUSE = 1.0f;
    float BGM_FADE_OUT_TIME_DEAD = 3.0f;   // kept with the player; no caller passes it
    float BGM_FADE_OUT_TIME_CLEAR = 0.5f;  // kept with the player; no caller passes it

    // Set in the scene.
    engine::AudioClipRef bgm;
    float max_bgm_vol = 1.0f;

    engine::Handle<engine::AudioSource> bgmSource;
    float bgm_vol_timer = 0.0f;
    float fade_in_duration = 0.0f;
    float fade_out_duration = 0.0f;
    BgmState bgm_state = BgmState::Stop;
    bool isPlayingBGM = false;

  private:
    bool sourceAdded_ = false;
    bool muted_ = false;
};

}  // namespace game
