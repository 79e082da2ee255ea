#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(Scene&) : lastTime_(Time::UnscaledTime()) {}

void AudioSystem::Register(AudioSource* source) {
    sources_.emplace_back(source);
}

void AudioSystem::PreUpdate() {
    const double now = Time::UnscaledTime();
    // The clock went back (Time::Reset between runs): count this frame's delta.
    const double seconds = now >= lastTime_ ? now - lastTime_ : Time::UnscaledDeltaTime();
    lastTime_ = now;
    Step(seconds);
}

void AudioSystem::Step(double seconds) {
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    std::span<float> block = Mixer::BeginBlock(seconds);
    // By index: a lazy clip's first use runs its generator in here, and
    // nothing may invalidate the walk.
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* source = sources_[i].Get();
        if (source && source->IsActiveAndEnabled()) source->Advance(seconds, block);
    }
    Mixer::EndBlock();
}

}  // namespace engine
