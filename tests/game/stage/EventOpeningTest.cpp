// The opening: the helicopter's event starts the drop, the landing sounds
// once, the map is frozen meanwhile, and bonus stages never see any of it.
#include "game/stage/EventOpening.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundSEFoot.h"
#include "game/stage/map/Conveyor.h"
#include "tests/game/stage/StageTestScene.h"

using Opening = game::EventOpening::STATE;
using stagetest::StageScene;

namespace {

// The animator of the avatar's skin, on the avatar's first child, as the
// opening finds it; made here when the skin model came without one.
engine::Animator* SkinAnimator(engine::Node* avatar) {
    if (avatar->ChildCount() == 0) avatar->CreateChild("Model");
    engine::Node* model = avatar->GetChild(0);
    if (auto* animator = model->GetComponent<engine::Animator>()) return animator;
    auto ctrl = std::make_shared<engine::AnimatorController>();
    ctrl->AddBool("landing");
    ctrl->AddState(0, "Idle");
    return model->AddComponent<engine::Animator>(ctrl);
}

}  // namespace

TEST(EventOpeningTest, TheDropLandsWithOneThudAtTick52AndEndsOneUnitNearer) {
    StageScene t;
    auto* foot = game::SystemCore<game::SoundManager>()->soundSEFoot.Get();
    ASSERT_TRUE(t.stage->StartGame(0));
    engine::Node* canvas = t.ui->FindChild("GameCanvas");
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_FALSE(game::Conveyor::enableMoveOther);

    int frames = 0;
    while (t.opening->CurrentState() == Opening::HELI_ANIM && frames++ < 100) t.Step();
    ASSERT_EQ(t.opening->CurrentState(), Opening::CHAR_ANIM);
    engine::Node* avatar = t.playerParent->GetChild(0);
    engine::Animator* animator = SkinAnimator(avatar);
    const glm::vec3 start = t.opening->org_pos;
    EXPECT_FALSE(avatar->ActiveSelf());
    EXPECT_TRUE(t.opening->studio->ActiveSelf());

    // The machine's tick n of CHAR_ANIM runs in the n-th frame from here.
    int sounds = foot->seSource->OneShotCount();
    for (int n = 0; n <= game::EventOpening::kCharAnimTicks; ++n) {
        t.Step();
        const int now = foot->seSource->OneShotCount();
        EXPECT_EQ(now > sounds, n == 52) << "tick " << n;
        EXPECT_EQ(t.opening->b_foot_down, n >= 52) << "tick " << n;
        sounds = now;
        if (n == 0) EXPECT_TRUE(avatar->ActiveSelf());
        if (n == 10) EXPECT_FLOAT_EQ(avatar->LocalScale().x, 0.5f);
    }
    EXPECT_EQ(t.opening->CurrentState(), Opening::CHAR_WAIT);
    EXPECT_TRUE(animator->GetBool("landing"));
    EXPECT_EQ(avatar->Position(), start + glm::vec3(0, 0, 1));

    t.Step(31);
    EXPECT_EQ(t.opening->CurrentState(), Opening::END);
    EXPECT_FALSE(animator->GetBool("landing"));
    EXPECT_EQ(t.stage->CurrentState(), game::LayerStage::eState::Game);
    EXPECT_TRUE(canvas->ActiveSelf());
    EXPECT_TRUE(game::Conveyor::enableMoveOther);
    EXPECT_EQ(avatar->Position(), start + glm::vec3(0, 0, 1));
    EXPECT_EQ(avatar->LocalScale(), glm::vec3(1.0f));
    // Stage index 0 with the water untouched: the hint shows (after being hidden).
    EXPECT_EQ(t.tutorial, (std::vector<bool>{false, true}));
}

TEST(EventOpeningTest, TheHintShowsOnlyAfterTheCataloguesFirstStage) {
    StageScene t;
    t.switcher->SwitchStageSheetIdx(1, false);  // the developer path: index -1
    t.stage->CreateGame(false);
    for (int i = 0; i < 300 && t.opening->CurrentState() != Opening::END; ++i) t.Step();
    EXPECT_EQ(t.tutorial, (std::vector<bool>{false, false}));
}

TEST(EventOpeningTest, ABonusStageShowsNoHelicopterAndLeavesTheMapLive) {
    StageScene t;
    // A body that moves on the map: the opening of an ordinary stage freezes
    // it and lets it go again; a bonus stage's leaves it alone.
    ASSERT_TRUE(t.stage->StartGame(9));
    auto crate = [&] {
        return t.mapManager->BlockClone()->GetComponentInChildren<engine::Rigidbody>(true);
    };
    engine::Rigidbody* body = crate();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(t.opening->CurrentState(), Opening::DISABLE);
    t.Step(60);
    EXPECT_FALSE(t.opening->studio->ActiveSelf());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(game::Conveyor::enableMoveOther);
    EXPECT_TRUE(t.ui->FindChild("GameCanvas")->ActiveSelf());
    EXPECT_TRUE(t.tutorial.empty());

    t.stage->StartGame(0);
    body = crate();
    EXPECT_TRUE(body->IsKinematic());  // frozen for the opening
    for (int i = 0; i < 300 && t.opening->CurrentState() != Opening::END; ++i) t.Step();
    EXPECT_FALSE(body->IsKinematic());
}
