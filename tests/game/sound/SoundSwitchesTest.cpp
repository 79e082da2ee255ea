// The player's sound switches on "SystemCore": held across a restart (a new
// scene on the same data folder), and honoured by the sound manager on the
// capture mixer - nothing of an effect reaches the mix with effects off, and
// with music off the music goes on unheard, to be heard where it has got to.
#include "game/sound/SoundSwitches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/frame/GlobalObject.h"
#include "game/sound/SoundBGM.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundSE.h"
#include "support/AppStateTest.h"
#include "support/RunBinary.h"
#include "support/SceneFrame.h"

using namespace engine;
using namespace game;

namespace {

class SoundSwitchesTest : public testsupport::AppStateTest {
  protected:
    void SetUp() override {
        dir = testsupport::TempDir("switches");
        Application::SetPersistentDataPath(dir);
        Time::Reset();
        Mixer::OpenCapture();
        Boot();
    }
    void TearDown() override {
        scene.reset();
        Mixer::Close();
        std::filesystem::remove_all(dir);
    }

    // A game start: a new scene whose "SystemCore" reads the switches.
    void Boot() {
        scene.reset();
        scene = std::make_unique<Scene>("switches");
        Node* core = scene->CreateRoot("SystemCore");
        core->AddComponent<GlobalObject>();
        SoundBank::Install(*core);
        switches = core->AddComponent<SoundSwitches>();
        sound = core->GetComponent<SoundManager>();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) testsupport::RunSceneFrame(*scene, 1.0 / 60);
    }
    // The loudest sample mixed since the last call.
    float Loudest() {
        float peak = 0;
        for (float v : Mixer::Captured()) peak = std::max(peak, std::abs(v));
        Mixer::ClearCaptured();
        return peak;
    }
    void PlayEveryEffect() {
        sound->PlaySE("se_key");
        sound->PlaySE2("se_sword");
        sound->PlaySEBullet("se_water_one");
        sound->PlayFootSE();
    }

    std::string dir;
    std::unique_ptr<Scene> scene;
    SoundSwitches* switches = nullptr;
    SoundManager* sound = nullptr;
};

}  // namespace

TEST_F(SoundSwitchesTest, TheSwitchesAreSavedAndHeldAcrossARestart) {
    EXPECT_TRUE(switches->MusicOn());
    EXPECT_TRUE(switches->EffectsOn());
    switches->ToggleEffects();
    Boot();
    EXPECT_TRUE(switches->MusicOn());
    EXPECT_FALSE(switches->EffectsOn());
    EXPECT_FALSE(sound->EffectsOn()) << "the restarted game applies what it read";
    switches->SetMusicOn(false);
    switches->SetEffectsOn(true);
    Boot();
    EXPECT_FALSE(switches->MusicOn());
    EXPECT_TRUE(switches->EffectsOn());
    EXPECT_FALSE(sound->MusicOn());
}

TEST_F(SoundSwitchesTest, WithEffectsOffNoEffectReachesTheMix) {
    Frames(1);
    Loudest();
    switches->SetEffectsOn(false);
    PlayEveryEffect();
    EXPECT_GT(sound->soundSE->seSource->OneShotCount(), 0) << "the request itself goes ahead";
    Frames(30);
    EXPECT_GT(Mixer::Captured().size(), 0u) << "blocks are mixed, only silent";
    EXPECT_EQ(Loudest(), 0.0f);

    switches->SetEffectsOn(true);
    Frames(1);
    PlayEveryEffect();
    Frames(10);
    EXPECT_GT(Loudest(), 0.05f) << "the same effects, heard";
}

TEST_F(SoundSwitchesTest, WithMusicOffTheMusicGoesOnUnheardAndIsHeardWhereItHasGot) {
    switches->SetMusicOn(false);
    sound->ChangeBGM("bonus");
    sound->PlayBgm();
    Frames(90);  // 0.5 s delay, then 1 s into the 5 s fade-in
    SoundBGM* music = sound->soundBGM.Get();
    AudioSource* source = music->bgmSource.Get();
    EXPECT_EQ(Loudest(), 0.0f);
    EXPECT_EQ(music->bgm_state, BgmState::FadeIn);
    EXPECT_EQ(source->Clip(), music->bgm_bonus);
    EXPECT_NEAR(source->Time(), 1.0, 0.02);
    EXPECT_NEAR(source->Volume(), music->max_bgm_vol * 0.2f, 0.01f) << "the fade is untouched";

    switches->SetMusicOn(true);
    Frames(1);
    EXPECT_GT(Loudest(), 0.0f);
    EXPECT_EQ(source->Clip(), music->bgm_bonus) << "the piece chosen while off";
    EXPECT_NEAR(source->Time(), 1.0 + 1.0 / 60, 0.02);
}
