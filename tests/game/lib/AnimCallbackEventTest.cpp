// The animation event relay, driven by a real animator's events.
#include "game/lib/AnimCallbackEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

// Runs a clip whose timed events name the relay's methods, and checks what comes out at the
// callbacks. The relay and the animator share one node, which is how an event finds its method.
// Play advances the animator directly, so no scene frame is needed. The members depend on their
// order: the scene makes the node, and the node makes the relay.
struct Heli {
    engine::Scene scene{"relay"};
    engine::Node* node = scene.CreateRoot("heli");
    game::AnimCallbackEvent* relay = node->AddComponent<game::AnimCallbackEvent>();
    engine::Animator* animator = nullptr;

    Heli() {
        auto clip = std::make_shared<engine::AnimationClip>("Fly");
        clip->AddEvent(0.12f, "CallEvent", 1)
            .AddEvent(0.22f, "CallCommand", std::string("se_heli_1"))
            .AddEvent(0.32f, "CallEvent", 2)
            .AddEvent(0.42f, "CloseSelf");
        auto ctrl = std::make_shared<engine::AnimatorController>();
        ctrl->AddState(0, "Fly", clip);
        animator = node->AddComponent<engine::Animator>(ctrl);
    }
    // Frames of 0.05 s.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) animator->Advance(0.05f);
    }
};

}  // namespace

TEST(AnimCallbackEventTest, EventsReachTheCallbacksAndCloseSelfHidesTheNode) {
    Heli heli;
    std::vector<int> events;
    std::vector<std::string> commands;
    heli.relay->SetCallback([&](int n) { events.push_back(n); });
    // This callback is static and outlives the test, while the lambda refers to a local vector, so
    // the old value is put back at the end.
    auto savedCmd = game::AnimCallbackEvent::callback_cmd;
    game::AnimCallbackEvent::callback_cmd = [&](const std::string& c) { commands.push_back(c); };

    // Seven frames reach 0.35 s, past the events at 0.12, 0.22 and 0.32 but short of CloseSelf at
    // 0.42. Two more reach 0.45.
    heli.Play(7);
    EXPECT_EQ(events, (std::vector<int>{1, 2}));
    EXPECT_EQ(commands, (std::vector<std::string>{"se_heli_1"}));
    EXPECT_TRUE(heli.node->ActiveSelf());
    heli.Play(2);
    EXPECT_FALSE(heli.node->ActiveSelf());
    game::AnimCallbackEvent::callback_cmd = savedCmd;
}

TEST(AnimCallbackEventTest, EventsWithoutACallbackDoNothing) {
    Heli heli;
    heli.Play(7);  // no callback was ever set: nothing to call, nothing thrown
    EXPECT_TRUE(heli.node->ActiveSelf());
    heli.relay->callback = nullptr;  // even a cleared one
    heli.relay->CallEvent(1);
}
