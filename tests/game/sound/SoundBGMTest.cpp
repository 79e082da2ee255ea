// The music player's state machine on a silent mixer: delay, fade-in,
// fade-out, pause and resume, and clip changes.
#include "game/sound/SoundBGM.h"

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace game;

namespace {

// Steps a SoundBGM component at a fixed 60 frames per second on a silent mixer and checks its
// state, volume and playback position. PlayBgm leads through Delay and FadeIn to Play, and StopBgm
// through FadeOut to Stop with the source paused. PlayBgm and StopBgm set the state, and frames
// carry it forward, so tests call one and then count frames. Whether the source was paused or
// reset decides if the next play resumes with a short fade or starts over with a long one.
constexpr float kDt = 1.0f / 60.0f;

// Length is given in seconds and converted to samples. The pieces are longer than the positions
// checked below, so looping does not wrap a result.
AudioClipRef Piece(const char* name, double seconds) {
    return AudioClip::CreateLazy(name, int(seconds * Mixer::kSampleRate), Mixer::kSampleRate, 1,
                                 nullptr);
}

class SoundManagerMusicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Mixer::OpenSilent();
        Node* node = scene.CreateRoot("SystemCore");
        music = node->AddComponent<SoundBGM>();
        // The clips are assigned before the first frame, because Start reads `bgm` then.
        music->bgm = main;
        music->bgm_bonus = bonus;
        music->bgm_pien = pien;
        music->max_bgm_vol = 0.8f;
        source = music->bgmSource.Get();
        Frames(1);  // Start puts `bgm` on the source
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock advances before the update, so 60 calls make one second of game time.
            Time::BeginFrame(kDt);
            scene.Update();
            scene.LateUpdate();
            scene.EndFrame();
        }
    }
    // Frames until the state leaves `state` (at most `limit`); returns how many ran.
    int FramesWhile(BgmState state, int limit = 1000) {
        int n = 0;
        while (music->bgm_state == state && n < limit) Frames(1), ++n;
        // A state that never changes returns the limit. The default of 1000 frames is well above
        // the 300 of the longest fade, so the frame counts below would fail instead of hanging.
        return n;
    }

    AudioClipRef main = Piece("main", 20), bonus = Piece("bonus", 12), pien = Piece("pien", 20);
    Scene scene{"music"};
    SoundBGM* music = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(SoundManagerMusicTest, TheSourceLoopsTheMainPieceAndStaysStopped) {
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), main);
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(music->bgm_state, BgmState::Stop);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundManagerMusicTest, PlayWaitsThenFadesInFromTheStart) {
    music->PlayBgm();
    EXPECT_EQ(music->bgm_state, BgmState::Delay);
    EXPECT_NEAR(FramesWhile(BgmState::Delay), 30, 1);  // 0.5 s of silence
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(music->bgm_state, BgmState::FadeIn);
    EXPECT_FLOAT_EQ(music->fade_in_duration, 5.0f);
    EXPECT_EQ(source->Volume(), 0.0f);
    EXPECT_TRUE(music->isPlayingBGM);
    Frames(150);  // 2.5 s into a 5 s fade
    // Halfway through the fade: 150 of 300 frames times the maximum of 0.8 gives 0.4.
    EXPECT_NEAR(source->Volume(), 0.4f, 0.01f);
    EXPECT_NEAR(source->Time(), 2.5, 0.02);
    EXPECT_NEAR(FramesWhile(BgmState::FadeIn), 150, 1);
    EXPECT_EQ(music->bgm_state, BgmState::Play);
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
}

TEST_F(SoundManagerMusicTest, FadeOutPausesAndPlayResumesWithTheShortFade) {
    music->PlayBgm();
    FramesWhile(BgmState::Delay);
    FramesWhile(BgmState::FadeIn);
    const double before = source->Time();
    // Half a second is 30 frames, so after 15 the volume has fallen from 0.8 to about 0.4.
    music->StopBgm(0.5f);
    Frames(15);
    EXPECT_NEAR(source->Volume(), 0.4f, 0.02f);
    EXPECT_NEAR(FramesWhile(BgmState::FadeOut), 15, 1);
    EXPECT_EQ(music->bgm_state, BgmState::Stop);
    EXPECT_TRUE(source->IsPaused());
    EXPECT_EQ(source->Volume(), 0.0f);
    const double paused = source->Time();
    // The music keeps playing while it fades, so the position moves on by the length of the fade.
    EXPECT_NEAR(paused - before, 0.5, 0.03);
    Frames(60);
    EXPECT_DOUBLE_EQ(source->Time(), paused);  // a paused source keeps its place

    music->PlayBgm();
    FramesWhile(BgmState::Delay);
    EXPECT_TRUE(source->IsPlaying());
    // Resuming a paused source takes the 1 s fade, where a start from the beginning takes 5 s.
    EXPECT_FLOAT_EQ(music->fade_in_duration, 1.0f);
    EXPECT_NEAR(FramesWhile(BgmState::FadeIn), 60, 1);
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
    EXPECT_NEAR(source->Time(), paused + 1.0, 0.03);  // carried on, not restarted
}

TEST_F(SoundManagerMusicTest, PlayDuringAFadeOutPausesWaitsAndResumes) {
    music->PlayBgm();
    FramesWhile(BgmState::Delay);
    FramesWhile(BgmState::FadeIn);
    music->StopBgm(2.0f);
    // A quarter of the 2 s fade, enough to bring the volume below 0.8 while the state is still
    // FadeOut.
    Frames(30);
    const float faded = source->Volume();
    music->PlayBgm();
    // PlayBgm cuts the fade short by pausing at once, and the usual half second of delay then runs
    // before the music resumes.
    EXPECT_TRUE(source->IsPaused());
    EXPECT_NEAR(FramesWhile(BgmState::Delay), 30, 1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(music->fade_in_duration, 1.0f);
    EXPECT_LT(faded, 0.8f);
}

TEST_F(SoundManagerMusicTest, AZeroFadeOutStopsOnTheNextFrameWithTheVolumeUnchanged) {
    music->PlayBgm();
    FramesWhile(BgmState::Delay);
    Frames(60);
    // One second into the 5 s fade-in, so about 0.16. A volume above zero is needed to show that
    // stopping leaves it alone.
    const float volume = source->Volume();
    music->StopBgm(0.0f);
    // StopBgm changes the state even for a zero duration; the pause itself happens in the next
    // update.
    EXPECT_EQ(music->bgm_state, BgmState::FadeOut);
    Frames(1);
    EXPECT_EQ(music->bgm_state, BgmState::Stop);
    EXPECT_TRUE(source->IsPaused());
    EXPECT_FLOAT_EQ(source->Volume(), volume);
}

TEST_F(SoundManagerMusicTest, AFadeOutNeverRaisesTheVolume) {
    music->PlayBgm();
    FramesWhile(BgmState::Delay);
    Frames(30);  // early in the fade-in: 0.1 of the way
    // About 0.08, a tenth of 0.8. A fade-out that started from the maximum would jump above this.
    const float quiet = source->Volume();
    music->StopBgm(1.0f);
    // The fade takes 60 frames, and ten more leave room for the state to reach Stop.
    for (int i = 0; i < 70; ++i) {
        const float v = source->Volume();
        Frames(1);
        EXPECT_LE(source->Volume(), v);
        EXPECT_LE(source->Volume(), quiet);
    }
    EXPECT_EQ(music->bgm_state, BgmState::Stop);
}

TEST_F(SoundManagerMusicTest, ChangingThePieceResetsAndTheSameNameDoesNothing) {
    music->PlayBgm();
    FramesWhile(BgmState::Delay);
    Frames(30);
    music->ChangeBGMClip("", -1);  // the current name: nothing happens
    EXPECT_EQ(music->bgm_state, BgmState::FadeIn);
    EXPECT_TRUE(source->IsPlaying());

    // The -1 asks for no seek, as the position of 0 after the next play shows.
    music->ChangeBGMClip("bonus", -1);
    EXPECT_EQ(music->current_bgm_name, "bonus");
    EXPECT_EQ(source->Clip(), bonus);
    EXPECT_EQ(music->bgm_state, BgmState::Stop);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(music->isPlayingBGM);
    Frames(60);
    EXPECT_FALSE(source->IsPlaying());  // stays stopped until PlayBgm

    music->PlayBgm();
    FramesWhile(BgmState::Delay);
    EXPECT_FLOAT_EQ(music->fade_in_duration, 5.0f);  // a fresh start: the long fade
    EXPECT_NEAR(source->Time(), 0.0, 1e-9);

    music->ChangeBGMClip("pien", 3.0f);  // with a seek
    EXPECT_EQ(source->Clip(), pien);
    music->PlayBgm();
    FramesWhile(BgmState::Delay);
    Frames(60);
    // The seek to 3 s survives PlayBgm and its delay, and 60 frames of playing bring the position
    // to 4 s.
    EXPECT_NEAR(source->Time(), 4.0, 0.03);

    // A name that matches no special piece selects the main one.
    music->ChangeBGMClip("anything else", -1);
    EXPECT_EQ(source->Clip(), main);
}

TEST_F(SoundManagerMusicTest, ResetStopsAtOnceAndTheNextPlayStartsOver) {
    music->PlayBgm();
    FramesWhile(BgmState::Delay);
    // Two seconds of playing move the position well away from zero, so the final check can tell a
    // restart from a resume.
    Frames(120);
    music->ResetBGM();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(music->bgm_state, BgmState::Stop);
    EXPECT_EQ(music->bgm_vol_timer, 0.0f);
    music->PlayBgm();
    FramesWhile(BgmState::Delay);
    EXPECT_FLOAT_EQ(music->fade_in_duration, 5.0f);
    EXPECT_NEAR(source->Time(), 0.0, 1e-9);
}
