/*
 * Builds clips from finished samples or from a generator run on first read. Both ways end with
 * exactly frames x channels samples, which readers rely on when indexing. For a lazy clip ready_
 * is raised after the buffer is filled, so a thread that sees it true also sees the samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, int frames, int sampleRate, int channels)
    : name_(std::move(name)),
      frames_(std::max(frames, 0)),
      sampleRate_(std::max(sampleRate, 1)),
      channels_(std::clamp(channels, 1, 2)) {}

AudioClipRef AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate,
                               int channels) {
    channels = std::clamp(channels, 1, 2);
    int frames = int(samples.size() / size_t(channels));
    auto clip = std::make_shared<AudioClip>(std::move(name), frames, sampleRate, channels);
    // Drops a partial last frame: 7 stereo samples give 3 frames, so 6 stay.
    samples.resize(size_t(frames) * size_t(channels));
    clip->samples_ = std::move(samples);
    return clip;
}

AudioClipRef AudioClip::CreateLazy(std::string name, int frames, int sampleRate, int channels,
                                   Generator generator) {
    auto clip = std::make_shared<AudioClip>(std::move(name), frames, sampleRate, channels);
    clip->generator_ = std::move(generator);
    // ready_ starts true; left so, Samples would return the empty buffer.
    clip->ready_.store(false, std::memory_order_release);
    return clip;
}

const std::vector<float>& AudioClip::Samples() const {
    if (!ready_.load(std::memory_order_acquire)) {
        // Threads arriving together wait here while one makes the samples.
        std::call_once(made_, [this] {
            samples_.assign(size_t(frames_) * size_t(channels_), 0.0f);
            if (generator_) generator_(samples_);
            generator_ = nullptr;
            // A generator that resized the buffer doesn't change the clip's length.
            samples_.resize(size_t(frames_) * size_t(channels_), 0.0f);
            ready_.store(true, std::memory_order_release);
        });
    }
    return samples_;
}

}  // namespace engine
