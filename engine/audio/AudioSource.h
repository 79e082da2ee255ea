#pragma once
// AudioSource: plays clips on a node. One main clip (Play, Pause, UnPause,
// Stop, a play position, looping) and any number of one-shots laid over it
// (PlayOneShot), all under the source's volume.
//
// Contracts
// - The state advances once per frame by the frame's unscaled time (see
//   Mixer.h), identically whether the mixer is audible or silent: a clip
//   played for k frames of 1/60 s has Time() == k / 60, and a one-shot ends
//   on the first frame at which its whole length has elapsed (to within a
//   nanosecond, so summed frame times can't miss the end by a rounding).
// - Play() starts the main clip from the position set with SetTime while it
//   was stopped (0 by default); on a playing or paused source it restarts it
//   from 0. Pause() holds the main clip and every one-shot where they are;
//   UnPause() (Resume()) carries on from there.
// - IsPlaying(): the main clip or a one-shot is sounding and the source is
//   not paused.
// - Stop() ends the main clip and every one-shot and rewinds to 0.
// - Disabling the source (or its node) stops it. A copy made by Instantiate
//   copies clip, volume, loop and mute, not what is playing.
// - Volume changes apply to what is already sounding, one-shots too.
// - A muted source goes on exactly as an audible one (positions, ends,
//   one-shots) but mixes nothing: a switch that silences sound without
//   touching volumes, fades or where the music is.
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const AudioClipRef& Clip() const { return clip_; }
    // A different clip stops the main clip and rewinds to 0 (one-shots go on).
    void SetClip(AudioClipRef clip);
    float Volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    void SetLoop(bool loop) { loop_ = loop; }

    void Play();
    void Pause();
    void UnPause();
    void Resume() { UnPause(); }
    void Stop();
    // Plays `clip` once over whatever sounds, at Volume() x volumeScale.
    void PlayOneShot(AudioClipRef clip, float volumeScale = 1.0f);

    bool IsPlaying() const;
    bool IsPaused() const { return paused_ && HasSound(); }
    // Play position of the main clip, in seconds.
    double Time() const { return position_; }
    // Seeks the main clip; clamped to the clip's length (a position at or past
    // the end reads as the end and a looping clip wraps on its next frame).
    void SetTime(double seconds);
    // One-shots still sounding (or held by a pause).
    int OneShotCount() const { return int(oneShots_.size()); }

    // ---- driven by the audio system, once per frame ---------------------------------
    // Advances by `seconds`; mixes that stretch into `block` (interleaved stereo
    // at Mixer::kSampleRate) when it is not empty.
    void Advance(double seconds, std::span<float> block);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Voice {
        AudioClipRef clip;
        double position = 0;
        float volumeScale = 1;
        float lastGain = -1;  // gain at the end of the last block (< 0: none yet)
    };

    bool HasSound() const { return mainPlaying_ || !oneShots_.empty(); }
    // Mixes one voice; returns false when the voice has ended.
    static bool AdvanceVoice(Voice& voice, bool loop, float gain, double seconds,
                             std::span<float> block);

    AudioClipRef clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool mainPlaying_ = false;
    bool paused_ = false;
    double position_ = 0;
    float mainLastGain_ = -1;
    std::vector<Voice> oneShots_;
    bool registered_ = false;
};

}  // namespace engine
