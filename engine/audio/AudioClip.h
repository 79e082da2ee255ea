#pragma once
// AudioClip: a sound held as PCM samples (32-bit float, -1..1, channels
// interleaved) at a sample rate. Clips are shared, immutable assets: sources
// and players hold them through AudioClipRef.
//
// A clip can be lazy: its length is fixed when it is made, its samples are
// computed the first time something reads them (the first time it is mixed).
// A silent mixer never reads samples, so headless runs never pay for them.
// Making them is thread-safe: the mixer may make them ahead on its worker
// (Mixer::Prefetch) while the main thread waits only if it needs them first.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    // Fills a buffer already sized to frames x channels samples.
    using Generator = std::function<void(std::vector<float>& samples)>;

    // samples.size() is rounded down to whole frames. sampleRate >= 1, channels 1 or 2.
    static AudioClipRef Create(std::string name, std::vector<float> samples, int sampleRate,
                               int channels = 1);
    static AudioClipRef CreateLazy(std::string name, int frames, int sampleRate, int channels,
                                   Generator generator);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    int Frames() const { return frames_; }
    // Seconds.
    double Length() const { return double(frames_) / sampleRate_; }
    // True once the samples exist (always, for a clip that is not lazy).
    bool Ready() const { return ready_.load(std::memory_order_acquire); }
    // Interleaved samples; computes a lazy clip's samples on first call.
    const std::vector<float>& Samples() const;

    AudioClip(std::string name, int frames, int sampleRate, int channels);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

  private:
    std::string name_;
    int frames_ = 0;
    int sampleRate_ = 1;
    int channels_ = 1;
    mutable std::vector<float> samples_;
    mutable Generator generator_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{true};
};

}  // namespace engine
