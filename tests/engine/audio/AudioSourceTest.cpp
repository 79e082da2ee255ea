// Audio sources under the silent mixer (state and timing only) and the
// capture mixer (what they would have sent to a device).
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A clip of `seconds` holding a constant level: easy to find in a mix.
AudioClipRef Flat(double seconds, float level = 0.25f, int rate = Mixer::kSampleRate) {
    return AudioClip::Create("flat", std::vector<float>(size_t(seconds * rate), level), rate, 1);
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Mixer::OpenSilent();
        node = scene.CreateRoot("Speaker");
        source = node->AddComponent<AudioSource>();
    }
    void TearDown() override { Mixer::Close(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Time::BeginFrame(kFrame);
            scene.Update();
            scene.LateUpdate();
            scene.EndFrame();
        }
    }

    Scene scene{"audio"};
    Node* node = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlayPositionAdvancesByFrameTimeAndAClipEndsOnTime) {
    source->SetClip(Flat(0.5));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_DOUBLE_EQ(source->Time(), 0.0);
    Frames(12);
    EXPECT_NEAR(source->Time(), 12 * kFrame, 1e-9);
    EXPECT_TRUE(source->IsPlaying());
    Frames(17);  // 29 frames = 0.4833 s
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);  // 30 frames = 0.5 s: the whole clip has sounded
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_DOUBLE_EQ(source->Time(), 0.0);
}

TEST_F(AudioSourceTest, ALoopWrapsAndKeepsPlaying) {
    source->SetClip(Flat(0.25));
    source->SetLoop(true);
    source->Play();
    Frames(20);  // 0.3333 s into a 0.25 s loop
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 20 * kFrame - 0.25, 1e-9);
}

TEST_F(AudioSourceTest, PauseHoldsEverythingAndUnPauseCarriesOn) {
    source->SetClip(Flat(1.0));
    source->Play();
    source->PlayOneShot(Flat(0.2));
    Frames(6);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    Frames(30);
    EXPECT_NEAR(source->Time(), 6 * kFrame, 1e-9);
    EXPECT_EQ(source->OneShotCount(), 1);
    source->UnPause();
    Frames(5);
    EXPECT_NEAR(source->Time(), 11 * kFrame, 1e-9);
    EXPECT_EQ(source->OneShotCount(), 1);
    Frames(1);  // 12 frames = the one-shot's 0.2 s
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
    source->SetClip(Flat(1.0));
    source->Play();
    source->PlayOneShot(Flat(0.1));
    Frames(3);
    source->PlayOneShot(Flat(0.1));
    EXPECT_EQ(source->OneShotCount(), 2);
    Frames(3);  // the first has had its 0.1 s
    EXPECT_EQ(source->OneShotCount(), 1);
    EXPECT_NEAR(source->Time(), 6 * kFrame, 1e-9);  // the main clip never noticed
    Frames(3);
    EXPECT_EQ(source->OneShotCount(), 0);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsAloneCountAsPlayingAndStopEndsThem) {
    source->PlayOneShot(Flat(1.0));
    source->PlayOneShot(Flat(1.0));
    Frames(1);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0);
}

TEST_F(AudioSourceTest, PlayStartsFromASeekWhenStoppedAndRestartsWhenPlaying) {
    source->SetClip(Flat(2.0));
    source->SetTime(1.5);
    source->Play();
    Frames(6);
    EXPECT_NEAR(source->Time(), 1.6, 1e-9);
    source->Play();
    EXPECT_DOUBLE_EQ(source->Time(), 0.0);
    source->SetTime(9.0);  // clamped to the end: the clip ends on the next frame
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndNothingAdvancesWhileDisabled) {
    source->SetClip(Flat(1.0));
    source->Play();
    Frames(3);
    node->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    node->SetActive(true);
    source->Play();
    source->SetEnabled(false);
    Frames(3);
    EXPECT_DOUBLE_EQ(source->Time(), 0.0);
}

TEST_F(AudioSourceTest, CaptureGetsTheSameTimingAndSumsOverlappingSounds) {
    Mixer::OpenCapture();
    source->SetVolume(0.5f);
    source->PlayOneShot(Flat(0.1, 0.25f));
    source->PlayOneShot(Flat(0.1, 0.25f));
    Frames(60);
    const std::vector<float>& out = Mixer::Captured();
    // Blocks add up to the elapsed time exactly: 60 frames of 1/60 s.
    ASSERT_EQ(out.size(), size_t(Mixer::kSampleRate) * Mixer::kChannels);
    // Both one-shots sound together: 2 x 0.25 x 0.5 on both channels.
    EXPECT_NEAR(out[1000 * 2], 0.25f, 1e-4);
    EXPECT_NEAR(out[1000 * 2 + 1], 0.25f, 1e-4);
    // And stop after their 0.1 s.
    EXPECT_NEAR(out[size_t(0.09 * Mixer::kSampleRate) * 2], 0.25f, 1e-4);
    EXPECT_EQ(out[size_t(0.11 * Mixer::kSampleRate) * 2], 0.0f);
}

TEST_F(AudioSourceTest, CaptureResamplesAClipOfAnotherRate) {
    Mixer::OpenCapture();
    // A 22050 Hz ramp from 0 to 1 over 0.5 s plays at the same speed.
    std::vector<float> ramp(11025);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / float(ramp.size());
    source->SetClip(AudioClip::Create("ramp", ramp, 22050, 1));
    source->Play();
    Frames(30);
    const std::vector<float>& out = Mixer::Captured();
    const size_t quarter = size_t(0.25 * Mixer::kSampleRate);
    EXPECT_NEAR(out[quarter * 2], 0.5f, 1e-3);
}

TEST_F(AudioSourceTest, ASilentMixerNeverMakesALazyClipsSamples) {
    bool made = false;
    AudioClipRef lazy = AudioClip::CreateLazy("lazy", 4410, Mixer::kSampleRate, 1,
                                              [&](std::vector<float>&) { made = true; });
    source->SetClip(lazy);
    source->Play();
    Frames(3);
    EXPECT_FALSE(made);
    EXPECT_TRUE(source->IsPlaying());
    Mixer::OpenCapture();
    Frames(1);
    EXPECT_TRUE(made);
}

TEST_F(AudioSourceTest, AMutedSourceRunsOnUnheardAndIsHeardAgainWhereItHasGot) {
    Mixer::OpenCapture();
    // A 1 s ramp, so the level heard tells where in the clip the source is.
    std::vector<float> ramp(static_cast<size_t>(Mixer::kSampleRate));
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / float(ramp.size());
    source->SetClip(AudioClip::Create("ramp", ramp, Mixer::kSampleRate, 1));
    source->SetVolume(0.8f);
    source->SetMute(true);
    source->Play();
    source->PlayOneShot(Flat(0.1));
    Frames(30);
    const std::vector<float>& out = Mixer::Captured();
    // Blocks of silence for the half second (to within a sample frame of rounding).
    ASSERT_NEAR(double(out.size()), Mixer::kSampleRate / 2.0 * Mixer::kChannels, 2.0);
    for (float v : out) ASSERT_EQ(v, 0.0f);
    // Position, one-shot end and volume are what they would be heard.
    EXPECT_NEAR(source->Time(), 0.5, 1e-9);
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);

    source->SetMute(false);
    Frames(1);
    // Heard from half-way through the ramp, at its volume.
    EXPECT_NEAR(out[out.size() - 2], 0.8f * (0.5f + 1.0f / 60), 2e-3);
    // A copy keeps the switch.
    source->SetMute(true);
    EXPECT_TRUE(AudioSource(*source).Mute());
}
