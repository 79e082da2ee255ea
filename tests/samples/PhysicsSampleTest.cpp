// The physics sample: what happens in it, and that runs repeat exactly.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/HingeJoint.h"
#include "samples/PhysicsSample.h"
#include "support/RunBinary.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;

TEST(PhysicsSample, ChainBreaksOnceBombScattersStackDropsFillCup) {
    physics_test::PhysicsScene s;
    auto layout = samples::MakePhysicsSampleLayout({.circles = 200, .ragdolls = 2});
    samples::BuildPhysicsSample(s.scene, layout);
    Node* chain = s.scene.FindRoot("Chain");
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->GetComponentsInChildren<HingeJoint>().size(), 9u);
    s.Step(layout.bomb.step - 1);
    // The crate has landed and broken the weak link, and only that one.
    EXPECT_EQ(chain->Find("Link4")->GetComponent<HingeJoint>(), nullptr);
    EXPECT_EQ(chain->GetComponentsInChildren<HingeJoint>().size(), 8u);
    const float stackX = s.scene.Find("Stack/Box0")->Position().x;
    EXPECT_NEAR(s.scene.Find("Stack/Box7")->Position().x, stackX, 0.05f);  // the stack stands
    s.Step(100);
    // After the blast the foot of the stack is blown away from the bomb, to the left.
    EXPECT_LT(s.scene.Find("Stack/Box0")->Position().x, stackX - 1.0f);
    // The drops have settled in the cup, every one of them.
    const float wall = s.scene.Find("Cup/CupWallR")->Position().x;
    int inCup = 0;
    Node* drops = s.scene.FindRoot("Drops");
    for (int i = 0; i < drops->ChildCount(); ++i) {
        glm::vec3 p = drops->GetChild(i)->Position();
        if (std::abs(p.x) < wall && p.y > 0.4f && p.y < 6.2f) inCup++;
    }
    EXPECT_EQ(inCup, 200);
    // Ragdolls are whole: 11 bodies, 10 hinges each.
    Node* ragdoll = s.scene.FindRoot("Ragdoll1");
    EXPECT_EQ(ragdoll->GetComponentsInChildren<Rigidbody>().size(), 11u);
    EXPECT_EQ(ragdoll->GetComponentsInChildren<HingeJoint>().size(), 10u);
}

TEST(PhysicsSample, HeadlessRunsReportTheSameHash) {
    std::string hashes[2];
    for (auto& hash : hashes) {
        auto run = testsupport::RunHoseplay("--headless --sample physics --frames 600 --report -");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto report = nlohmann::json::parse(run.out);
        ASSERT_TRUE(report.contains("physics")) << run.out;
        EXPECT_GT(report["physics"]["bodies"].get<int>(), 500);
        EXPECT_GT(report["physics"]["contacts"].get<int>(), 500);
        hash = report["physics"]["hash"].get<std::string>();
    }
    EXPECT_EQ(hashes[0].size(), 16u);
    EXPECT_EQ(hashes[0], hashes[1]);
}
