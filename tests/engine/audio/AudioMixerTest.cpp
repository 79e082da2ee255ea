// The mixer's device handling: SDL's dummy driver counts as no device, the
// disk driver (which writes what a sound card would hear to a file) receives
// real, non-silent sound, and a machine without a sound card is told so
// quietly.
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Restores SDL_AUDIODRIVER as the suite runs it (dummy) afterwards.
class DriverEnv {
  public:
    explicit DriverEnv(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverEnv() {
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

  private:
    std::string old_;
};

}  // namespace

TEST(AudioMixerTest, TheDummyDriverMeansASilentMixer) {
    DriverEnv env("dummy");
    std::string reason;
    EXPECT_FALSE(Mixer::OpenDevice(reason));
    EXPECT_NE(reason.find("dummy"), std::string::npos) << reason;
    EXPECT_EQ(Mixer::GetMode(), Mixer::Mode::Silent);
    EXPECT_TRUE(Mixer::BeginBlock(1.0 / 60).empty());
    Mixer::EndBlock();
    Mixer::Close();
}

TEST(AudioMixerTest, PrefetchMakesLazyClipsOffTheMainThreadOnlyWhenAudible) {
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id madeOn;
    auto lazy = [&] {
        return AudioClip::CreateLazy("lazy", 441, Mixer::kSampleRate, 1,
                                     [&](std::vector<float>& s) {
                                         madeOn = std::this_thread::get_id();
                                         s.assign(s.size(), 0.5f);
                                     });
    };
    Mixer::OpenSilent();
    AudioClipRef quiet = lazy();
    Mixer::Prefetch(quiet);
    EXPECT_EQ(Mixer::PrefetchPending(), 0);
    EXPECT_FALSE(quiet->Ready());

    Mixer::OpenCapture();
    AudioClipRef clip = lazy();
    Mixer::Prefetch(clip);
    for (int i = 0; i < 2000 && Mixer::PrefetchPending() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(clip->Ready());
    EXPECT_NE(madeOn, main);
    EXPECT_EQ(clip->Samples()[440], 0.5f);  // the main thread sees what the worker made
    Mixer::Close();
}

TEST(AudioMixerTest, TheDiskDriverReceivesTheSoundOfAnEffect) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("hoseplay_audio_" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(file);
    DriverEnv env("disk");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::string reason;
    if (!Mixer::OpenDevice(reason)) GTEST_SKIP() << "no disk audio driver: " << reason;
    EXPECT_EQ(Mixer::DriverName(), "disk");

    Time::Reset();
    Scene scene("disk");
    auto* source = scene.CreateRoot("Speaker")->AddComponent<AudioSource>();
    Synth::Buffer beep;
    Synth::AddTone(beep,
                   {.wave = Wave::Square, .frequency = 880, .seconds = 0.2f, .amplitude = 0.5f});
    source->PlayOneShot(Synth::ToClip("beep", beep));
    // Real-time frames: the disk driver drains the queue at the device's pace.
    for (int i = 0; i < 24; ++i) {
        Time::BeginFrame(1.0 / 60);
        scene.Update();
        scene.EndFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Mixer::Close();
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "the disk driver wrote nothing to " << file;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(file);
    // The device takes our format as it is (32-bit float stereo at kSampleRate),
    // so the file is the mix itself: silence, the beep at its amplitude and pitch.
    std::vector<float> mix(bytes.size() / sizeof(float));
    std::memcpy(mix.data(), bytes.data(), mix.size() * sizeof(float));
    // The length is counted in sounding samples, not from the first to the
    // last: on a busy machine a late frame lets the device run dry, and the
    // mixer then queues a little silence in the middle of the beep.
    float peak = 0;
    size_t sounding = 0;
    int upward = 0;
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {  // left channel
        peak = std::max(peak, std::fabs(mix[i]));
        if (mix[i] != 0.0f) sounding++;
        if (i >= 2 && mix[i - 2] < 0 && mix[i] >= 0) upward++;
    }
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    ASSERT_GT(sounding, 0u);
    const double seconds = double(sounding) / Mixer::kSampleRate;
    EXPECT_NEAR(seconds, 0.25, 0.03);        // 0.2 s held + 0.05 s release
    EXPECT_NEAR(upward / seconds, 880, 60);  // the beep's pitch
}

namespace {

// What the process writes to its standard error while `run` runs.
template <class Run>
std::string StderrOf(Run run) {
    std::fflush(stderr);
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("hoseplay_stderr_" + std::to_string(getpid()) + ".txt");
    const int saved = dup(2);
    std::FILE* sink = std::fopen(file.c_str(), "w");
    dup2(fileno(sink), 2);
    run();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(sink);
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(file);
    return text;
}

}  // namespace

// This machine has no sound card. With no driver named, every real driver is
// tried in turn, and the search ends in one reason, with nothing on the terminal.
TEST(AudioMixerTest, WithoutASoundCardTheDriverSearchIsQuiet) {
    const char* named = std::getenv("SDL_AUDIODRIVER");
    const std::string old = named ? named : "";
    unsetenv("SDL_AUDIODRIVER");
    std::string reason;
    bool opened = false;
    const std::string err = StderrOf([&] { opened = Mixer::OpenDevice(reason); });
    const std::string driver = Mixer::DriverName();
    Mixer::Close();
    if (!old.empty()) setenv("SDL_AUDIODRIVER", old.c_str(), 1);
    if (opened) GTEST_SKIP() << "this machine has a sound device (" << driver << ")";

    EXPECT_EQ(err, "") << "the sound libraries spoke";
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    EXPECT_EQ(reason.rfind("no sound device (tried ", 0), 0u) << reason;
    for (const char* d : {"pulseaudio", "alsa"}) {
        bool compiledIn = false;
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
            compiledIn |= d == std::string(SDL_GetAudioDriver(i));
        if (compiledIn) EXPECT_NE(reason.find(d), std::string::npos) << reason;
    }
    EXPECT_EQ(reason.find("disk"), std::string::npos) << reason;
    EXPECT_EQ(reason.find("dummy"), std::string::npos) << reason;
}
