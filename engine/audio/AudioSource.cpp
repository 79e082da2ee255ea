/*
 * Keeps the playback state of one main clip and a list of one-shots. The control calls change
 * state only; sound comes from Advance, which AudioSystem calls each frame once OnEnable has
 * registered the source. AdvanceVoice serves both kinds of voice: it adds samples to the shared
 * block if there is one, then moves the position on whether or not it mixed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
constexpr double kEndSlack = 1e-9;
}  // namespace

// What is playing and registered_ keep their defaults, so a copy registers itself when enabled.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      mute_(other.mute_) {}

void AudioSource::SetClip(AudioClipRef clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    mainPlaying_ = false;
    position_ = 0;
    mainLastGain_ = -1;
    // One-shots share the pause, so it is lifted only when none is being held.
    if (oneShots_.empty()) paused_ = false;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!clip_) return;
    // A paused clip still has mainPlaying_ set, so it restarts too; a position from SetTime
    // survives only while stopped.
    if (mainPlaying_) position_ = 0;
    paused_ = false;
    mainPlaying_ = true;
    mainLastGain_ = -1;
}

void AudioSource::Pause() {
    // Ignored when nothing sounds; otherwise a one-shot started later would be held at once.
    if (HasSound()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    mainPlaying_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipRef clip, float volumeScale) {
    if (!clip) return;
    oneShots_.push_back(Voice{std::move(clip), 0.0, std::max(volumeScale, 0.0f), -1});
}

bool AudioSource::IsPlaying() const {
    return !paused_ && HasSound();
}

void AudioSource::SetTime(double seconds) {
    double length = clip_ ? clip_->Length() : 0.0;
    position_ = std::clamp(seconds, 0.0, length);
}

void AudioSource::OnEnable() {
    // Disabling does not unregister, so without this check a source enabled again would be
    // advanced twice a frame.
    if (registered_) return;
    if (Scene* scene = GetScene()) {
        scene->Service<AudioSystem>().Register(this);
        registered_ = true;
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(double seconds, std::span<float> block) {
    if (paused_ || !(seconds > 0)) return;
    // Muted: the same walk with nowhere to mix, so nothing else changes.
    if (mute_) block = {};
    if (mainPlaying_) {
        Voice main{clip_, position_, 1.0f, mainLastGain_};
        mainPlaying_ = AdvanceVoice(main, loop_, volume_, seconds, block);
        position_ = mainPlaying_ ? main.position : 0.0;
        mainLastGain_ = main.lastGain;
    }
    std::erase_if(oneShots_, [&](Voice& v) {
        return !AdvanceVoice(v, false, volume_ * v.volumeScale, seconds, block);
    });
}

bool AudioSource::AdvanceVoice(Voice& voice, bool loop, float gain, double seconds,
                               std::span<float> block) {
    const AudioClip& clip = *voice.clip;
    const double length = clip.Length();
    // An empty clip ends at once, which also keeps the divisor of fmod and the index frames - 1
    // valid below.
    if (length <= 0) return false;

    if (!block.empty()) {
        // Ramp the gain across the block so per-frame fades don't click.
        const float g0 = voice.lastGain < 0 ? gain : voice.lastGain;
        const std::vector<float>& data = clip.Samples();
        const int frames = clip.Frames();
        const int channels = clip.Channels();
        const size_t outFrames = block.size() / Mixer::kChannels;
        const double step = 1.0 / Mixer::kSampleRate;
        const double rate = clip.SampleRate();
        for (size_t k = 0; k < outFrames; ++k) {
            double t = voice.position + double(k) * step;
            if (t >= length) {
                if (!loop) break;
                t = std::fmod(t, length);
            }
            // A fractional frame: 10.25 blends three quarters of frame 10 with one quarter of
            // frame 11, which converts the clip to the mixer's rate.
            const double x = t * rate;
            int i0 = std::min(int(x), frames - 1);
            int i1 = i0 + 1;
            // Past the last frame a loop blends into its first; otherwise the last is held.
            if (i1 >= frames) i1 = loop ? 0 : i0;
            const float frac = float(x - i0);
            // Over 4 output frames a gain going from 0 to 1 gives 0.25, 0.5, 0.75 and 1, so the
            // next block starts from the gain reached.
            const float g = g0 + (gain - g0) * float(k + 1) / float(outFrames);
            for (int c = 0; c < Mixer::kChannels; ++c) {
                // A mono clip feeds its one channel to both outputs.
                const int ch = std::min(c, channels - 1);
                const float a = data[size_t(i0) * channels + ch];
                const float b = data[size_t(i1) * channels + ch];
                block[k * Mixer::kChannels + c] += (a + (b - a) * frac) * g;
            }
        }
    }
    voice.lastGain = gain;
    voice.position += seconds;
    // A nanosecond of slack: frame times summed in floating point land a hair
    // either side of a clip's end, and the end must fall on a frame reliably.
    if (voice.position >= length - kEndSlack) {
        if (!loop) return false;
        voice.position = std::fmod(voice.position, length);
        // fmod leaves a position a hair short of the end where it is; it counts as the start of
        // the next round.
        if (voice.position >= length - kEndSlack) voice.position = 0;
    }
    return true;
}

}  // namespace engine
