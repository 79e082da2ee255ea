/*
 * Plays looping music with a start delay, fades and pauses. The control calls set a state and a
 * countdown; Step, run every frame from Update, counts bgm_vol_timer down, changes state when it
 * runs out and sets the source's volume. isPlayingBGM outlives a fade-out but not a reset, and so
 * decides between resuming and starting over.
 */
#include "game/sound/SoundBGMBase.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace game {

void SoundBGMBase::Update() {
    Step(engine::Time::DeltaTime());
}

void SoundBGMBase::OnEnable() {
    // Enabling the component again must not add a second source.
    if (sourceAdded_) return;
    sourceAdded_ = true;
    bgmSource = AddComponent<engine::AudioSource>();
    bgmSource->SetClip(bgm);
    bgmSource->SetLoop(true);
    // A SetMuted call made before the source existed was only remembered; it takes effect here.
    bgmSource->SetMute(muted_);
}

void SoundBGMBase::SetMuted(bool muted) {
    muted_ = muted;
    if (engine::AudioSource* source = bgmSource.Get()) source->SetMute(muted);
}

void SoundBGMBase::Start() {
    if (engine::AudioSource* source = bgmSource.Get(); source && !source->Clip())
        source->SetClip(bgm);
}

void SoundBGMBase::PlayBgm() {
    bgm_state = BgmState::Delay;
    bgm_vol_timer = BGM_DELAY_TIME;
    if (engine::AudioSource* source = bgmSource.Get(); source && source->IsPlaying())
        source->Pause();
}

void SoundBGMBase::StopBgm(float duration) {
    // Both get the full length: the timer runs down, while the duration stays as the divisor for
    // the volume in Step.
    bgm_vol_timer = duration;
    fade_out_duration = duration;
    bgm_state = BgmState::FadeOut;
}

void SoundBGMBase::ResetBGM() {
    if (engine::AudioSource* source = bgmSource.Get()) source->Stop();
    bgm_vol_timer = 0;
    fade_in_duration = 0;
    fade_out_duration = 0;
    bgm_state = BgmState::Stop;
    isPlayingBGM = false;
}

void SoundBGMBase::Step(float dt) {
    engine::AudioSource* source = bgmSource.Get();
    switch (bgm_state) {
        case BgmState::Delay:
            bgm_vol_timer -= dt;
            if (bgm_vol_timer <= 0) {
                bgm_state = BgmState::FadeIn;
                // Silenced before the source starts, so it is not heard at the volume left over
                // from earlier playing.
                if (source) source->SetVolume(0);
                if (isPlayingBGM) {
                    bgm_vol_timer = fade_in_duration = BGM_FADE_IN_TIME_UNPAUSE;
                    if (source) source->UnPause();
                } else {
                    isPlayingBGM = true;
                    bgm_vol_timer = fade_in_duration = BGM_FADE_IN_TIME;
                    if (source) source->Play();
                }
            }
            break;
        case BgmState::FadeIn:
            bgm_vol_timer -= dt;
            // Clamping to zero makes the share below exactly 1 in the frame that enters Play. That
            // matters because Play sets no volume afterwards.
            if (bgm_vol_timer <= 0) {
                bgm_vol_timer = 0;
                bgm_state = BgmState::Play;
            }
            if (source) {
                // A zero-length fade is simply full volume.
                float share = fade_in_duration > 0
                                  ? (fade_in_duration - bgm_vol_timer) / fade_in_duration
                                  : 1.0f;
                // With a 5 second fade, 3.75 seconds left and max_bgm_vol 0.5, the share is 0.25
                // and the volume 0.125.
                source->SetVolume(max_bgm_vol * share);
            }
            break;
        case BgmState::FadeOut:
            bgm_vol_timer -= dt;
            if (bgm_vol_timer <= 0) {
                bgm_vol_timer = 0;
                bgm_state = BgmState::Stop;
                if (source) source->Pause();
            }
            // A zero-length fade-out has no target: the volume stays as it is.
            if (source && fade_out_duration > 0) {
                float target = bgm_vol_timer / fade_out_duration * max_bgm_vol;
                // A fade-out may begin while the music is still quiet. At volume 0.1, with
                // max_bgm_vol 0.5 and a 1 second fade, nothing changes until 0.2 seconds are left;
                // setting the target at once would make the music jump up first.
                if (source->Volume() >= target) source->SetVolume(target);
            }
            break;
        case BgmState::Play:
        case BgmState::Stop:
            break;
    }
}

}  // namespace game
