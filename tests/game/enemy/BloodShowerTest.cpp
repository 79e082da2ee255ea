// The blood shower's frame timing: the delay, one launch a frame while the
// pool lasts, a drop's life of 66 frames and its flight.
#include "game/enemy/BloodShower.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "support/SceneFrame.h"

using namespace engine;

namespace {

struct Shower {
    explicit Shower(int drops) : scene("shower") {
        Time::Reset();
        Node* n = scene.CreateRoot("Shower");
        for (int i = 0; i < drops; ++i) n->CreateChild("drop");
        shower = n->AddComponent<game::BloodShower>();
    }
    int Flying() const { return int(shower->use_list.size()); }
    void Frame() { testsupport::RunSceneFrame(scene, 1.0 / 60.0); }
    Scene scene;
    game::BloodShower* shower;
};

}  // namespace

TEST(BloodShower, WaitsItsDelayThenLaunchesOneDropAFrame) {
    Shower s(70);
    s.shower->StartShower(0.5f);
    ASSERT_TRUE(s.shower->isStarted);
    EXPECT_EQ(s.shower->free_list.size(), 70u);
    int firstLaunch = -1;
    for (int f = 0; f < 40 && firstLaunch < 0; ++f) {
        s.Frame();
        if (s.Flying() > 0) firstLaunch = f;
    }
    EXPECT_NEAR(firstLaunch, 30, 1) << "half a second of 1/60 s frames";
    for (int f = 1; f < 60; ++f) {
        s.Frame();
        EXPECT_EQ(s.Flying(), f + 1) << "one more each frame";
    }
    // A drop lives while its life fraction is at most 1.1: 66 frames, then
    // it is back in the pool and the launches keep the count there.
    for (int f = 0; f < 30; ++f) s.Frame();
    EXPECT_EQ(s.Flying(), 66);
    EXPECT_EQ(s.shower->free_list.size() + 66, 70u);
    s.shower->StartShower(0.0f);
    EXPECT_EQ(s.Flying(), 66) << "a started shower ignores another start";
}

TEST(BloodShower, AFewDropsLaunchOnlyAsTheyComeBack) {
    Shower s(10);
    s.shower->StartShower(0.0f);
    std::vector<int> launches;
    for (int f = 0; f < 140; ++f) {
        const size_t freeBefore = s.shower->free_list.size();
        s.Frame();
        if (s.shower->free_list.size() < freeBefore ||
            (freeBefore > 0 && s.shower->free_list.size() == freeBefore))
            launches.push_back(f);
    }
    // Ten in the first ten frames, then nothing until the first returns.
    ASSERT_GE(launches.size(), 11u);
    EXPECT_EQ(launches[9], 9);
    EXPECT_GE(launches[10], 66);
}

TEST(BloodShower, ADropFliesUpSlowsSinksAndShrinks) {
    Shower s(1);
    s.shower->StartShower(0.0f);
    s.Frame();
    const game::BloodShower::ELEM& e = s.shower->blood_list[0];
    Node* drop = e.t.Get();
    ASSERT_TRUE(drop->ActiveSelf());
    EXPECT_GE(e.base_speed, 15.0f);
    EXPECT_LE(e.base_speed, 30.0f);
    EXPECT_GT(e.v.y, 0.5f) << "up, within 1.5 of straight";
    const float size = e.base_size;
    float peak = 0.0f;
    int life = 1;
    for (; life < 100 && !s.shower->use_list.empty(); ++life) {
        const float scale = drop->LocalScale().x;
        s.Frame();
        if (s.shower->use_list.empty()) break;
        peak = std::max(peak, drop->LocalPosition().y);
        EXPECT_LT(drop->LocalScale().x, scale) << life << ": shrinks";
    }
    EXPECT_EQ(life, 66) << "frames in flight";
    EXPECT_GT(peak, 3.0f) << "flies several units up";
    EXPECT_LT(drop->LocalPosition().y, peak) << "slows to a stop and sinks";
    EXPECT_LT(drop->LocalScale().x, size * 0.15f) << "about a tenth at the end";
    EXPECT_FALSE(drop->ActiveSelf()) << "back in the pool";
}
