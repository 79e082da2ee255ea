// The animation event relay: events reach the installed callbacks, and a
// relay with none installed takes them quietly.
#include "game/lib/AnimCallbackEvent.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

using namespace engine;
using game::AnimCallbackEvent;

TEST(AnimCallbackEvent, ClipEventsCallTheCallbacksAndCloseTheNode) {
    Scene scene("relay");
    Node* n = scene.CreateRoot("Balloon");
    auto* relay = n->AddComponent<AnimCallbackEvent>();
    auto clip = std::make_shared<AnimationClip>("Pop");
    clip->AddEvent(0.1f, "CallEvent", 3).AddEvent(0.2f, "CallCommand", std::string("pien"));
    clip->AddEvent(0.3f, "CallEvent", 4).AddEvent(0.5f, "CloseSelf");
    clip->SetLength(1.0f);
    auto c = std::make_shared<AnimatorController>();
    c->AddState(0, "Pop", clip);
    auto* animator = n->AddComponent<Animator>(c);
    animator->SetUpdateMode(AnimatorUpdateMode::Manual);

    std::vector<int> events;
    std::vector<std::string> commands;
    animator->Advance(0.15f);  // nothing installed yet: taken quietly
    Log::ResetCounts();
    relay->SetCallback([&](int e) { events.push_back(e); });
    AnimCallbackEvent::callback_cmd = [&](const std::string& s) { commands.push_back(s); };
    animator->Advance(0.2f);
    EXPECT_EQ(events, std::vector<int>{4});
    EXPECT_EQ(commands, std::vector<std::string>{"pien"});
    EXPECT_TRUE(n->ActiveSelf());
    animator->Advance(0.2f);
    EXPECT_FALSE(n->ActiveSelf());
    EXPECT_EQ(Log::WarningCount() + Log::ErrorCount(), 0) << "every event was handled";
    AnimCallbackEvent::callback_cmd = [](const std::string&) {};
}
