/*
 * Synthesises a looping tune and a short click and plays them through two sources on one node. The
 * registered builder creates a root whose driver component makes clips and sources in Start, then
 * fires the click on a timer in Update. A report callback reads the driver's state back through a
 * handle.
 */
#include "samples/AudioSample.h"

#include "engine/app/Report.h"
#include "engine/app/Samples.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

AudioClipRef Tune() {
    const auto notes = Synth::Notes("C5 E5 G5 E5 F5 A5 G5:2 E5 C5 D5 B4 C5:4");
    const double bpm = 140;
    // Beats times 60 / bpm gives seconds, so a tune of 16 beats at 140 would need about 6.86
    // seconds of frames.
    Synth::Buffer b(size_t(Synth::Frames(Synth::Beats(notes) * 60.0 / bpm)), 0.0f);
    Synth::AddMelody(
        b, notes, bpm,
        {.wave = Wave::Triangle,
         .amplitude = 0.4f,
         .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.6f, .release = 0.1f}},
        0, true);
    return Synth::ToClip("sample_tune", std::move(b));
}

AudioClipRef Click() {
    Synth::Buffer b;
    Synth::AddTone(
        b, {.wave = Wave::Square,
            .frequency = 1500,
            .seconds = 0.015f,
            .amplitude = 0.5f,
            .envelope = {.attack = 0.001f, .decay = 0.015f, .sustain = 0, .release = 0.03f}});
    return Synth::ToClip("sample_click", std::move(b));
}

class AudioSampleDriver : public Component {
  public:
    void Start() override {
        music = GetNode()->AddComponent<AudioSource>();
        music->SetClip(Tune());
        music->SetLoop(true);
        music->SetVolume(0.6f);
        music->Play();
        effects = GetNode()->AddComponent<AudioSource>();
        click = Click();
        // Captures a handle rather than `this`: once the driver is gone, the entry still gives
        // mode and driver but leaves out the clicks and the music time.
        Report::Add("audio", [h = Handle<AudioSampleDriver>(this)]() -> nlohmann::json {
            const Mixer::Mode mode = Mixer::GetMode();
            nlohmann::json j{{"mode", mode == Mixer::Mode::Device    ? "device"
                                      : mode == Mixer::Mode::Capture ? "capture"
                                                                     : "silent"},
                             {"driver", Mixer::DriverName()}};
            if (AudioSampleDriver* d = h.Get()) {
                j["clicks"] = d->clicks;
                j["music_time"] = d->music ? d->music->Time() : 0.0;
            }
            return j;
        });
    }
    void Update() override {
        nextClick -= Time::DeltaTime();
        if (nextClick <= 0) {
            // Adding the interval instead of assigning it carries the overshoot over: a timer at
            // -0.02 restarts at 0.48, so the average rate holds. After a long frame the missed
            // clicks follow one per Update.
            nextClick += 0.5f;
            effects->PlayOneShot(click);
            clicks++;
        }
    }

    Handle<AudioSource> music, effects;
    AudioClipRef click;
    // Starting at zero makes the first Update click at once.
    float nextClick = 0;
    int clicks = 0;
};

}  // namespace

void BuildAudioSample(Scene& scene) {
    scene.CreateRoot("AudioSample")->AddComponent<AudioSampleDriver>();
}

void RegisterAudioSample() {
    Samples::Register("audio", BuildAudioSample);
}

}  // namespace engine
