// The state hook that clears a bool each time its state is entered.
#include "game/lib/AnimationSetBool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

TEST(AnimationSetBoolTest, ClearsTheFlagOnEveryEntryOfItsState) {
    // Idle -> Land while "landing"; Land goes back to Idle at its end. The
    // hook on Land clears the flag, so one request plays the landing once.
    auto land = std::make_shared<engine::AnimationClip>("Land");
    land->SetLength(0.2f);
    auto ctrl = std::make_shared<engine::AnimatorController>();
    ctrl->AddBool("landing");
    ctrl->AddState(0, "Idle");
    ctrl->AddState(0, "Land", land)
        .AddBehaviour(std::make_shared<game::AnimationSetBool>("landing"));
    ctrl->AddTransition(0, "Idle", "Land").If("landing");
    ctrl->AddTransition(0, "Land", "Idle").ExitTime(1.0f);

    engine::Scene scene("set-bool");
    auto* animator = scene.CreateRoot("Avatar")->AddComponent<engine::Animator>(ctrl);
    for (int round = 0; round < 2; ++round) {  // the second entry clears it again
        animator->SetBool("landing", true);
        animator->Advance(0.05f);
        EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Land")) << round;
        EXPECT_FALSE(animator->GetBool("landing")) << round;
        for (int i = 0; i < 6; ++i) animator->Advance(0.05f);
        EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle")) << round;
    }
}
