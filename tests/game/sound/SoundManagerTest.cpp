// The sound manager on a silent mixer: the once-per-frame rule of the general
// effect player, the other players, and the animation-event relay.
#include "game/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/frame/GlobalObject.h"
#include "game/sound/AnimSoundEvent.h"
#include "game/sound/SoundBGM.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundSE.h"
#include "game/sound/SoundSEBullet.h"
#include "game/sound/SoundSEFoot.h"
#include "support/SceneFrame.h"

using namespace engine;
using namespace game;

namespace {

// Each test gets a fresh scene whose "SystemCore" node carries the manager and its players. The
// clock starts at zero, where PlaySE drops its requests, so tests that expect a sound call Frame()
// first.
class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Mixer::OpenSilent();
        core = scene.CreateRoot("SystemCore");
        core->AddComponent<GlobalObject>();
        // Has to come before the lookup below, which finds the manager among what this puts on the
        // node.
        SoundBank::Install(*core);
        sound = GlobalObject::Find<SoundManager>("SystemCore");
        ASSERT_NE(sound, nullptr);
        logId =
            Log::AddListener([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The listener holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { Log::RemoveListener(logId); }

    void Frame() { testsupport::RunSceneFrame(scene, 1.0 / 60.0); }
    // One-shots on the general player's source, the one that PlaySE feeds.
    int General() const { return sound->soundSE->seSource->OneShotCount(); }

    Scene scene{"sound"};
    Node* core = nullptr;
    SoundManager* sound = nullptr;
    std::vector<std::string> lines;
    int logId = 0;
};

// Plays its name from every physics step.
struct StepPlayer : Component {
    void FixedUpdate() override {
        GlobalObject::Find<SoundManager>("SystemCore")->PlaySE("se_sword");
    }
};

}  // namespace

TEST_F(SoundManagerTest, FindsItsPlayersOnItsNode) {
    EXPECT_TRUE(sound->soundBGM && sound->soundSE && sound->soundSEFoot && sound->soundSEBullet);
    EXPECT_TRUE(sound->soundSE->seSource);
    // With separate sources, the one-shot count and volume of one player say nothing about the
    // other.
    EXPECT_NE(sound->soundSE->seSource.Get(), sound->soundSEFoot->seSource.Get());
}

TEST_F(SoundManagerTest, PlaySEPlaysANameOncePerFrameAndNamesDontBlockEachOther) {
    Frame();
    sound->PlaySE("se_key");
    sound->PlaySE("se_key");
    sound->PlaySE("se_start");
    // The first "se_key" and "se_start" play. The second "se_key" is dropped because that name's
    // recorded time is already the current game time.
    EXPECT_EQ(General(), 2);
    EXPECT_DOUBLE_EQ(sound->seplayed_time_map["se_key"], Time::GameTime());
    Frame();
    sound->PlaySE("se_key");
    // The two one-shots of the frame before are still counted, so the repeat brings the total to
    // three.
    EXPECT_EQ(General(), 3);
}

TEST_F(SoundManagerTest, PlaySEAtGameTimeZeroIsDropped) {
    // No Frame() has run, so the name's entry of 0.0 equals the current time, just as if the name
    // had already played in this frame.
    ASSERT_EQ(Time::GameTime(), 0.0);
    sound->PlaySE("se_key");
    EXPECT_EQ(General(), 0);
    // Looked up with count() first, because the operator[] on the next line would itself create a
    // missing entry at 0.0.
    EXPECT_EQ(sound->seplayed_time_map.count("se_key"), 1u);
    EXPECT_EQ(sound->seplayed_time_map["se_key"], 0.0);
}

TEST_F(SoundManagerTest, PhysicsStepsOfOneFrameShareTheRule) {
    core->AddComponent<StepPlayer>();
    Frame();                // 1/60 s: no step due yet
    Time::BeginFrame(0.1);  // a long frame: five physics steps
    int steps = 0;
    // The number of due steps is read once, before the first step runs, and each step is bracketed
    // by its begin and end calls.
    for (int n = Time::FixedStepsDue(); n > 0; --n, ++steps) {
        Time::BeginFixedStep();
        scene.FixedUpdate();
        Time::EndFixedStep();
    }
    // With a single step, one sound would prove nothing about steps sharing the rule.
    ASSERT_GE(steps, 2);
    EXPECT_EQ(General(), 1);
}

TEST_F(SoundManagerTest, TheOtherPlayersPlayEveryRequest) {
    Frame();
    sound->PlaySE2("se_good");
    sound->PlaySE2("se_good");
    sound->PlaySEBullet("se_water_one");
    sound->PlaySEBullet("se_water_one");
    sound->PlaySEBullet("jingle_oped");
    // PlaySE2 sounds through the footstep player, so its requests are counted there and the
    // general player stays at zero.
    EXPECT_EQ(sound->soundSEFoot->seSource->OneShotCount(), 2);
    EXPECT_EQ(sound->soundSEBullet->seSource->OneShotCount(), 3);
    EXPECT_EQ(General(), 0);
    // Gives the general player something to stop; otherwise its check below would hold without
    // StopAllSE doing anything.
    sound->PlaySE("se_key");
    sound->StopAllSE();
    EXPECT_FALSE(sound->soundSE->seSource->IsPlaying());
    EXPECT_FALSE(sound->soundSEFoot->seSource->IsPlaying());
    EXPECT_FALSE(sound->soundSEBullet->seSource->IsPlaying());
}

TEST_F(SoundManagerTest, AnEffectPlaysAtItsVolumeAndAMissingNameIsLogged) {
    Frame();
    // Two entries share a name but differ in volume and clip, so the volume left on the source
    // tells which one was picked: 0.3 for the first, 0.9 for the second.
    sound->soundSE->se_list = {SeInfo{"se_key", 0.3f, SoundBank::Get("se_key")},
                               SeInfo{"se_key", 0.9f, SoundBank::Get("se_start")}};
    sound->PlaySE("se_key");
    EXPECT_FLOAT_EQ(sound->soundSE->seSource->Volume(), 0.3f);  // the first entry wins
    sound->PlaySE2("se_nothing");
    EXPECT_EQ(sound->soundSEFoot->seSource->OneShotCount(), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "================ SE NOT FOUND [se_nothing]");
}

TEST_F(SoundManagerTest, FootstepsDrawOneOfFive) {
    Frame();
    sound->soundSEFoot->se_list.clear();  // every draw names itself in the log
    // If the five are equally likely, the chance that 200 draws miss a given one is 0.8 to the
    // power 200, about 4e-20, so the random draw doesn't make the test flaky.
    for (int i = 0; i < 200; ++i) sound->PlayFootSE();
    // The set folds repeats together. It takes in every line logged since SetUp, so a draw outside
    // 1 to 5, or an unrelated message, fails the comparison too.
    std::set<std::string> seen(lines.begin(), lines.end());
    std::set<std::string> expected;
    for (int n = 1; n <= 5; ++n)
        expected.insert("================ SE NOT FOUND [se_foot_" + std::to_string(n) + "]");
    EXPECT_EQ(seen, expected);
}

TEST_F(SoundManagerTest, AnimationEventsPlayThroughTheManager) {
    Node* enemy = scene.CreateRoot("Enemy");
    // The relay sits on another node than the manager, as it would on an animated character, and
    // has to reach it through "SystemCore".
    enemy->AddComponent<AnimSoundEvent>();
    Frame();
    EXPECT_TRUE(enemy->SendMessage("PlaySE", std::string("se_punchi")));
    EXPECT_EQ(General(), 1);
    EXPECT_TRUE(enemy->SendMessage("PlayBgm", std::string("bonus")));
    EXPECT_EQ(sound->soundBGM->current_bgm_name, "bonus");
    // No frame runs between these messages, so each state seen is the one the message itself set:
    // Delay, then FadeOut, then Stop.
    EXPECT_EQ(sound->soundBGM->bgm_state, BgmState::Delay);
    EXPECT_TRUE(enemy->SendMessage("StopBgm"));
    EXPECT_EQ(sound->soundBGM->bgm_state, BgmState::FadeOut);
    EXPECT_FLOAT_EQ(sound->soundBGM->fade_out_duration, 1.0f);
    EXPECT_TRUE(enemy->SendMessage("ResetBgm"));
    EXPECT_EQ(sound->soundBGM->bgm_state, BgmState::Stop);
    // A message that nothing on the node handles is reported as false.
    EXPECT_FALSE(enemy->SendMessage("Jump"));
}

TEST(SoundManagerAnimEventTest, DoesNothingWithoutTheManager) {
    Scene scene("bare");
    // A "SystemCore" node without a manager; no crash, nothing played.
    Node* core = scene.CreateRoot("SystemCore");
    core->AddComponent<GlobalObject>();
    Node* n = scene.CreateRoot("Enemy");
    auto* relay = n->AddComponent<AnimSoundEvent>();
    relay->PlaySE("se_key");
    relay->PlayBgm("pien");
    relay->StopBgm();
    relay->ResetBgm();
    // True tells that the relay took the message, not that anything played.
    EXPECT_TRUE(n->SendMessage("PlaySE", 3));  // not text: counts as ""
}
