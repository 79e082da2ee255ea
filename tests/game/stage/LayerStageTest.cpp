// The stage loop: its states, the shot and the water budget, the result
// timers, the skin-shop guard, the fear test and the camera framing, on a
// small stage whose gun and enemies only record what the loop asks.
#include "game/stage/LayerStage.h"

#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/SettingOnlineData.h"
#include "game/enemy/EnemyAI_Bonus.h"
#include "game/enemy/EnemyHitReceiver.h"
#include "tests/game/stage/StageTestScene.h"

using game::LayerStage;
using State = game::LayerStage::eState;
using stagetest::StageScene;

namespace {

// Runs frames until the state is `s`, at most `limit`; the frames it took.
int StepUntil(StageScene& t, State s, int limit) {
    int n = 0;
    while (t.stage->CurrentState() != s && n < limit) {
        t.Step();
        ++n;
    }
    return n;
}

// Drops fired in each frame from the release until the shot is over.
std::vector<int> ShotPattern(StageScene& t) {
    std::vector<int> perStep;
    t.Press();
    t.Step(11);
    t.Release();
    int before = t.shooter->shots;
    t.Step();  // the release frame: its step still counts the press
    perStep.push_back(t.shooter->shots - before);
    while (t.stage->IsCreatingWater() && perStep.size() < 200) {
        before = t.shooter->shots;
        t.Step();
        perStep.push_back(t.shooter->shots - before);
    }
    return perStep;
}

}  // namespace

TEST(LayerStageTest, AnOrdinaryStageOpensThenPlaysABonusStageWaitsForItsStartTap) {
    StageScene t;
    EXPECT_EQ(t.stage->CurrentState(), State::Init);
    ASSERT_TRUE(t.stage->StartGame(0));
    EXPECT_EQ(t.stage->CurrentState(), State::Opening);
    EXPECT_EQ(t.stage->MAXWater(), 200);  // "HA001": 2 shots
    EXPECT_EQ(t.stage->RemainWater(), 200);
    // Helicopter event 1 at 0.5 s, then the 80 + 30 frame drop and wait.
    const int frames = StepUntil(t, State::Game, 400);
    EXPECT_EQ(t.stage->CurrentState(), State::Game);
    EXPECT_GT(frames, 100);
    EXPECT_LT(frames, 160);

    // A retry skips the opening.
    t.stage->ResetStage();
    EXPECT_EQ(t.stage->CurrentState(), State::Game);

    // Stage index 9 is the bonus map "BONUS01": no opening, a wait for the
    // cover to go, then for the start tap.
    ASSERT_TRUE(t.stage->StartGame(9));
    EXPECT_TRUE(t.stage->IsBossStage());
    EXPECT_EQ(t.stage->CurrentState(), State::WaitReady);
    t.Step(5);
    EXPECT_EQ(t.stage->CurrentState(), State::WaitReady);
    t.stage->ContinueWaitInput();  // too early: ignored
    EXPECT_EQ(t.stage->CurrentState(), State::WaitReady);
    t.stage->OnFinishBlackScreen();
    EXPECT_EQ(t.stage->CurrentState(), State::WaitStartInput);
    t.stage->ContinueWaitInput();
    EXPECT_EQ(t.stage->CurrentState(), State::Game);

    t.stage->StopStage();
    EXPECT_EQ(t.stage->CurrentState(), State::Stop);
    EXPECT_FALSE(t.shooter->dropsLive);
}

TEST(LayerStageTest, AShotLeavesThreeDropsThenTwoAStepAndTheLastOneAlone) {
    StageScene t;
    t.StartAndPlay(0);
    ASSERT_EQ(t.stage->CurrentState(), State::Game);

    std::vector<int> expected(51, 2);
    expected[0] = 0;        // the release frame: the shot starts after its step
    expected[1] = 3;        // the timer starts one wait ahead
    expected[50] = 1;       // the one drop left
    expected.push_back(0);  // and the step after ends the shot
    EXPECT_EQ(ShotPattern(t), expected);
    EXPECT_EQ(t.shooter->shots, 100);
    EXPECT_EQ(t.stage->RemainWater(), 100);
    EXPECT_EQ(t.stage->CurrentWater(), 0);
}

TEST(LayerStageTest, ATapFiresNothingAndAPressDuringABurstIsIgnored) {
    StageScene t;
    t.StartAndPlay(0);
    t.Hold(10);  // exactly 0.2 s: not longer than the aiming delay
    EXPECT_FALSE(t.stage->IsCreatingWater());
    EXPECT_EQ(t.stage->RemainWater(), 200);
    EXPECT_FALSE(t.line->shown);

    t.Press();
    t.Step(11);
    EXPECT_FALSE(t.line->shown);  // 0.2 s held
    t.Step();
    EXPECT_TRUE(t.line->shown);  // the aim shows once the press is longer than that
    EXPECT_GT(t.line->updates, 0);
    t.Release();
    t.Step(2);
    ASSERT_TRUE(t.stage->IsCreatingWater());
    EXPECT_FALSE(t.line->shown);

    t.Hold(15);  // while the burst runs
    EXPECT_FALSE(t.stage->IsPressingForShoot());
    t.Step(60);
    EXPECT_EQ(t.stage->RemainWater(), 100);  // only the first shot was paid for
    EXPECT_EQ(t.shooter->shots, 100);
}

TEST(LayerStageTest, WithTheWaterSpentTheStageIsLostHalfASecondAfterTheDropsSettle) {
    StageScene t;
    t.StartAndPlay(0);
    t.shooter->stopped = false;  // the water still runs
    t.Hold(11);
    t.Step(55);
    t.Hold(11);
    t.Step(52);
    ASSERT_EQ(t.stage->RemainWater() + t.stage->CurrentWater(), 0);
    ASSERT_FALSE(t.stage->IsCreatingWater());
    t.Step(100);
    EXPECT_EQ(t.stage->CurrentState(), State::Game);  // moving drops hold the loss off

    t.shooter->stopped = true;
    t.Step(24);
    EXPECT_EQ(t.stage->CurrentState(), State::Game);
    t.Step(2);
    EXPECT_EQ(t.stage->CurrentState(), State::Result);
    EXPECT_TRUE(t.stage->IsLose);
    EXPECT_FALSE(t.stage->IsWin);
    EXPECT_EQ(t.stage->LoseCount, 1);
    EXPECT_FALSE(t.shooter->dropsLive);
    EXPECT_TRUE(t.enemies->pauseEnemy);

    // Decided: presses do nothing and the aim stays hidden.
    t.Press();
    t.Step(20);
    EXPECT_FALSE(t.stage->IsPressingForShoot());
    EXPECT_FALSE(t.line->shown);
}

TEST(LayerStageTest, DropsThatNeverSettleLoseTenSecondsAfterTheWaterRanOut) {
    StageScene t;
    t.StartAndPlay(0);
    t.shooter->stopped = false;
    t.Hold(11);
    t.Step(55);
    t.Hold(11);
    // The last drop leaves 49 steps after the release frame; the water is out
    // from the step after.
    t.Step(50);
    ASSERT_EQ(t.stage->RemainWater() + t.stage->CurrentWater(), 0);
    t.Step(497);
    EXPECT_EQ(t.stage->CurrentState(), State::Game);
    t.Step(6);
    EXPECT_EQ(t.stage->CurrentState(), State::Result);
    EXPECT_TRUE(t.stage->IsLose);
}

TEST(LayerStageTest, TheLastDeathWinsWhenItsEffectEndsOrOneAndAHalfSecondsLater) {
    struct Case {
        bool effectsEnd;
        int framesToWin;  // after the last death
    };
    for (const Case c : {Case{true, 1}, Case{false, 76}}) {
        StageScene t;
        t.StartAndPlay(0);
        t.enemies->allDead = true;
        t.enemies->effectsEnded = c.effectsEnd;
        t.Step(c.framesToWin - 1);
        EXPECT_EQ(t.stage->CurrentState(), State::Game) << c.effectsEnd;
        t.Step();
        EXPECT_EQ(t.stage->CurrentState(), State::Result) << c.effectsEnd;
        EXPECT_TRUE(t.stage->IsWin);
        EXPECT_FALSE(t.stage->IsLose);
        EXPECT_EQ(t.stage->LoseCount, 0);
    }

    // A death while the spent water is settling still wins.
    StageScene t;
    t.StartAndPlay(0);
    t.Hold(11);
    t.Step(55);
    t.Hold(11);
    t.Step(60);
    t.enemies->allDead = true;
    t.enemies->effectsEnded = true;
    t.Step();
    EXPECT_TRUE(t.stage->IsWin);
    EXPECT_FALSE(t.stage->IsLose);
}

TEST(LayerStageTest, BonusWaterNeverRunsOutAndTheStageIsWonAtThirtySeconds) {
    StageScene t;
    t.StartAndPlay(9);
    t.stage->OnFinishBlackScreen();
    t.stage->ContinueWaitInput();
    ASSERT_EQ(t.stage->CurrentState(), State::Game);
    EXPECT_EQ(t.stage->MAXWater(), 300);
    for (int shot = 0; shot < 4; ++shot) {  // more shots than the budget holds
        t.Hold(11);
        EXPECT_EQ(t.stage->RemainWater(), 200) << shot;
        t.Step(55);
        EXPECT_EQ(t.stage->RemainWater(), 300) << shot;
    }
    EXPECT_EQ(t.shooter->shots, 400);
    const float played = t.stage->StageTimeSec();
    t.Step(int((30.0f - played) / 0.02f) - 2);
    EXPECT_EQ(t.stage->CurrentState(), State::Game);
    t.Step(3);
    EXPECT_EQ(t.stage->CurrentState(), State::Result);
    EXPECT_TRUE(t.stage->IsWin);
    EXPECT_NEAR(t.stage->StageTimeSec(), 30.0f, 0.021f);
}

TEST(LayerStageTest, TheSkinShopOpensOnlyBeforeTheFirstShot) {
    StageScene t;
    t.StartAndPlay(0);
    int closed = 0;
    t.stage->charSelectPipeline = [&](std::function<void()> onClose) {
        EXPECT_EQ(t.stage->CurrentState(), State::CharSelect);
        EXPECT_FALSE(t.layer->ActiveSelf());
        ++closed;
        onClose();
    };
    t.stage->RequestCharSelect();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(t.stage->CurrentState(), State::Game);
    EXPECT_TRUE(t.layer->ActiveSelf());
    EXPECT_NE(t.switcher->player, nullptr);  // dressed anew

    t.Hold(11);
    t.stage->RequestCharSelect();  // during the burst
    t.Step(60);
    t.stage->RequestCharSelect();  // after it
    EXPECT_EQ(closed, 1);
}

TEST(LayerStageTest, EnemiesInTheLineOfFireAreAfraid) {
    StageScene t;
    t.StartAndPlay(0);
    ASSERT_NE(t.switcher->player, nullptr);
    const glm::vec3 avatar = t.switcher->player->Position();
    struct Case {
        float degrees;  // of the enemy off the aim, seen from the avatar
        bool fear;
    };
    std::vector<std::shared_ptr<game::EnemyData>> records;
    const Case cases[] = {{0, true}, {11, true}, {12, false}, {90, false}, {180, false}};
    for (const Case& c : cases) {
        auto record = std::make_shared<game::EnemyData>();
        record->ai = std::make_shared<game::EnemyAI>();
        engine::Node* body = t.scene.CreateRoot("Enemy");
        const float r = glm::radians(c.degrees);
        body->SetPosition(avatar + 4.0f * glm::vec3(std::cos(r), std::sin(r), 0));
        record->ai->body = body;
        t.enemies->Add(record);
        records.push_back(record);
    }
    records.back()->ai->Dead(game::EnemyDamageType::Normal);  // the dead keep what they had
    records.back()->ai->isFear = true;

    t.shooter->v0 = {15, 0, 0};  // aiming along +x
    t.Step();
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i]->ai->isFear, cases[i].fear || i + 1 == records.size()) << i;

    t.shooter->v0 = {0, 0, 0};  // the aim at rest: nobody is afraid
    t.Step();
    EXPECT_FALSE(records[0]->ai->isFear);
}

TEST(LayerStageTest, WaterDamagesFlyingEnemiesOnly) {
    StageScene t;
    t.StartAndPlay(0);
    auto stand = std::make_shared<game::EnemyAI>();
    // A bonus enemy is a flyer too.
    auto fly = std::make_shared<game::EnemyAI_Bonus>();
    engine::Node* standNode = t.scene.CreateRoot("Stand");
    standNode->AddComponent<game::EnemyHitReceiver>()->ai = stand;
    engine::Node* flyNode = t.scene.CreateRoot("Fly");
    flyNode->AddComponent<game::EnemyHitReceiver>()->ai = fly;
    auto* standCollider = standNode->AddComponent<engine::BoxCollider>();
    auto* flyCollider = flyNode->AddComponent<engine::BoxCollider>();

    engine::Collision hit;
    hit.collider = standCollider;
    EXPECT_FALSE(t.stage->OnBulletHit(nullptr, {}, hit));
    hit.collider = flyCollider;
    EXPECT_TRUE(t.stage->OnBulletHit(nullptr, {}, hit));
    ASSERT_EQ(t.enemies->damaged.size(), 1u);
    EXPECT_EQ(t.enemies->damaged[0].first, fly.get());
    EXPECT_EQ(t.enemies->damaged[0].second, 1);
    engine::Trigger touch;
    touch.collider = flyCollider;
    EXPECT_FALSE(t.stage->OnBulletTrigger(nullptr, {}, touch));
    // The gun hands its contacts to the loop.
    EXPECT_TRUE(t.shooter->onBulletHit(nullptr, {}, hit));
}

TEST(LayerStageTest, CamerasFrameTheMapsInnerRectangleForTheScreensShape) {
    struct Case {
        glm::ivec2 screen;
        float widen;  // left and right margin added first
    };
    for (const Case c : {Case{{1080, 1920}, 0.0f}, Case{{1440, 1920}, 0.3f}}) {
        StageScene t(c.screen);
        t.StartAndPlay(0);
        const game::Rect inner = t.mapManager->stageRectInner();
        ASSERT_GT(inner.width, 0.0f);
        const float a = float(c.screen.x) / float(c.screen.y);
        const float width = inner.width + 2.0f * c.widen;
        EXPECT_NEAR(t.camera->orthographicSize, 0.5625f / a * 0.89f * width, 1e-4f) << a;
        const glm::vec3 p = t.camera->GetNode()->Position();
        const float bottom = c.widen > 0 ? 0.5f : 0.0f, top = c.widen > 0 ? 0.3f : 0.0f;
        EXPECT_NEAR(p.x, inner.center().x, 1e-4f);
        EXPECT_NEAR(p.y, inner.center().y + 0.5f * (top - bottom), 1e-4f);
        EXPECT_FLOAT_EQ(p.z, -10.0f);
    }
}

TEST(LayerStageTest, ASheetTheWorkbookLacksIsAnErrorAndNoStage) {
    StageScene t;
    t.StartAndPlay(0);
    // Stage index 10 names "HA084", which this workbook doesn't have.
    EXPECT_FALSE(t.stage->StartGame(10));
    EXPECT_EQ(t.stage->stageData()->current_mapname, "HA001");
    EXPECT_EQ(t.stage->CurrentState(), State::Game);  // no boot here to go back to
}

TEST(LayerStageTest, TheStageFlagTakesAStageIndexOnly) {
    const engine::Options saved = engine::CommandLine::Current();
    LayerStage::AddCommandLineOptions();
    struct Case {
        const char* value;
        int index;
    };
    for (const Case c : {Case{"", -1}, Case{"0", 0}, Case{"12", 12}, Case{"-1", -1}, Case{"3x", -1},
                         Case{"x", -1}}) {
        engine::Options o;
        o.extra["stage"] = c.value;
        engine::CommandLine::SetCurrent(o);
        EXPECT_EQ(LayerStage::CommandLineStage(), c.index) << c.value;
    }
    engine::CommandLine::SetCurrent(saved);
}

TEST(LayerStageTest, AWinPaysTheStagePointsAndAShareForEveryShotNotFired) {
    StageScene t;
    auto* settings = game::SystemCore<game::SettingOnlineData>();
    settings->data = settings->Current();
    t.stage->settingOnlineData = settings;
    ASSERT_TRUE(t.stage->StartGameSheetIdx(0));  // the sheet path: 3 shots
    for (int i = 0; i < 300 && t.stage->CurrentState() != State::Game; ++i) t.Step();
    t.Hold(11);
    t.Step(55);
    EXPECT_EQ(t.stage->AddPointCount(), 2);
    EXPECT_EQ(t.stage->AddPoint(), 100);
    EXPECT_EQ(t.stage->SumPointNoBonus(), 150);
    EXPECT_FALSE(t.stage->IsPerfect());
    EXPECT_EQ(t.stage->SumPoint(), 150);
    t.stage->PointBonusEnabled = true;
    EXPECT_EQ(t.stage->SumPoint(), 1500);  // ad_bonus_mag 10

    // The multiplied pay-out rounds half to even.
    settings->data->ad_bonus_mag = 1.5f;
    settings->data->one_guage_point = 0;
    for (auto [base, paid] : {std::pair{5, 8}, std::pair{3, 4}}) {
        settings->data->stage_point = base;
        EXPECT_EQ(t.stage->SumPointBonus(), paid) << base;
    }
}
