// The aim line: the dashed plates along the drops' free flight, their roll,
// the crawling dashes and the hidden state; the dotted line.
#include "game/gun/BallisticLine.h"

#include <gtest/gtest.h>

#include "GunTestScene.h"
#include "game/gun/BallisticLine_BreakLine.h"
#include "game/gun/BallisticLine_Point.h"

using namespace engine;
using game::BallisticLine;
using game::BallisticLine_BreakLine;
using game::BallisticLine_Point;
using gun_test::GunScene;

namespace {

// A gun scene with an aim line that uses its default, dashed implementation. The plate template
// and the shooter are assigned after the component is added, so they must be set here, before the
// first update or frame.
struct LineScene : GunScene {
    LineScene() {
        plate = templates->CreateChild("Plate");
        Node* n = scene.CreateRoot("BallisticLine");
        line = n->AddComponent<BallisticLine>();
        line->lineResource = plate;
        line->Shooter = shooter;
    }
    // The cast is unchecked and holds only while the line keeps its dashed implementation; a test
    // that swaps it must not call this.
    BallisticLine_BreakLine& Dashes() {
        return *static_cast<BallisticLine_BreakLine*>(line->ballisticLineInterface.get());
    }
    int Shown() {
        int n = 0;
        for (auto& p : Dashes().lines) n += p->ActiveSelf() ? 1 : 0;
        return n;
    }
    Node* plate = nullptr;
    BallisticLine* line = nullptr;
};

// The expected flight in closed form, S + V t + g t² / 2, with the depth held at the start's. Pass
// g whenever the scene's gravity is changed.
glm::vec3 P(glm::vec3 S, glm::vec3 V, float t, float g = -9.81f) {
    return {S.x + V.x * t, S.y + V.y * t + 0.5f * g * t * t, S.z};
}

}  // namespace

TEST(BallisticLineTest, NinetyNinePlatesSpanTheArcFromPointToPoint) {
    LineScene s;
    s.World().SetGravity({0, -12});
    const glm::vec3 S(1, 2, 0.5f), V(6, 8, 0);
    s.line->UpdateLine(S, V);
    ASSERT_EQ(s.Dashes().lines.size(), 99u);
    EXPECT_FLOAT_EQ(s.Dashes().PlateWidth(), 0.01f);
    // Plate a covers the flight from a x 0.03 s to (a + 1) x 0.03 s, so plate 50 runs from 1.50 s
    // to 1.53 s.
    for (int a : {0, 1, 50, 98}) {
        SCOPED_TRACE(a);
        glm::vec3 A = P(S, V, a * 0.03f, -12), B = P(S, V, (a + 1) * 0.03f, -12);
        Node* plate = s.Dashes().lines[a].Get();
        glm::vec3 mid = (A + B) * 0.5f;
        EXPECT_NEAR(plate->Position().x, mid.x, 1e-3f);
        EXPECT_NEAR(plate->Position().y, mid.y, 1e-3f);
        EXPECT_FLOAT_EQ(plate->Position().z, 0.5f);
        // Scale 1 stands for a length of 10: the first segment here is about 0.296 long and gets a
        // scale of about 0.0296.
        EXPECT_NEAR(plate->LocalScale().z, glm::length(B - A) * 0.1f, 1e-5f);
        EXPECT_FLOAT_EQ(plate->LocalScale().x, 0.01f);
        EXPECT_FLOAT_EQ(plate->LocalScale().y, 0.01f);
        // Length along the segment, flat side to the camera.
        glm::vec3 along = glm::normalize(glm::vec3(glm::vec2(B - A), 0));
        EXPECT_GT(glm::dot(plate->Forward(), along), 0.9999f);
        // Either face may look at the camera, hence the absolute value.
        EXPECT_GT(std::abs(plate->Up().z), 0.9999f);
    }
    // The last plate ends 2.97 s into the flight.
    Node* last = s.Dashes().lines[98].Get();
    glm::vec3 end = P(S, V, 2.97f, -12);
    // A plate's position is its middle, so its far end lies half a length further on. Dividing by
    // 0.1 turns the scale back into a length.
    glm::vec3 tip = last->Position() + last->Forward() * (last->LocalScale().z / 0.1f / 2);
    EXPECT_NEAR(tip.x, end.x, 1e-2f);
    EXPECT_NEAR(tip.y, end.y, 1e-2f);
}

TEST(BallisticLineTest, TheLineFollowsTheGunAndAZeroAimFallsStraightDown) {
    LineScene s;
    s.muzzle->SetPosition({2, 3, 0});
    // With the finger on the muzzle the launch velocity is zero, and the segments point straight
    // down, where neither left nor right decides the roll.
    s.shooter->lastTouchWorldPos = {2, 3, 0};
    s.line->UpdateLine(*s.shooter);
    for (auto& p : s.Dashes().lines) {
        EXPECT_NEAR(p->Position().x, 2.0f, 1e-4f);
        EXPECT_LT(p->Position().y, 3.0f);
        EXPECT_GT(std::abs(p->Up().z), 0.9999f) << "still flat to the camera";
    }
    s.shooter->lastTouchWorldPos = {8, 3, 0};
    s.line->UpdateLine(*s.shooter);
    // 0.015 s is halfway through the first plate's 0.03 s, so x is 2 + 15 x 0.015 = 2.225.
    glm::vec3 first = P({2, 3, 0}, {15, 0, 0}, 0.015f);
    EXPECT_NEAR(s.Dashes().lines[0]->Position().x, first.x, 1e-3f);
}

TEST(BallisticLineTest, ArcsGoingRightAndLeftAreRolledOppositeWays) {
    LineScene s;
    s.line->UpdateLine({0, 0, 0}, {15, 0, 0});
    // Angles read back from 0 to 360, so a roll of -90 comes out as 270.
    EXPECT_NEAR(s.Dashes().lines[0]->EulerAngles().z, 270.0f, 1e-2f) << "-90";
    s.line->UpdateLine({0, 0, 0}, {-15, 0, 0});
    EXPECT_NEAR(s.Dashes().lines[0]->EulerAngles().z, 90.0f, 1e-2f);
}

TEST(BallisticLineTest, HalfThePlatesShowAndTheHalvesSwapEveryHalfSecond) {
    LineScene s;
    s.Frame();  // game time 1/60: the even plates
    // Plates 0 to 98 hold 50 even and 49 odd indices.
    EXPECT_EQ(s.Shown(), 50);
    EXPECT_TRUE(s.Dashes().lines[0]->ActiveSelf());
    EXPECT_FALSE(s.Dashes().lines[1]->ActiveSelf());
    s.Frame(30);  // 0.52 s: the odd ones
    EXPECT_EQ(s.Shown(), 49);
    EXPECT_FALSE(s.Dashes().lines[0]->ActiveSelf());
    EXPECT_TRUE(s.Dashes().lines[1]->ActiveSelf());

    const std::pair<double, bool> evenShown[] = {{0.0, true},   {0.49, true}, {0.5, false},
                                                 {0.99, false}, {1.0, true},  {7.6, false}};
    // The number of whole half seconds decides: 7.6 s holds 15 of them, an odd number, so the even
    // plates are hidden. A boundary such as 0.5 belongs to the half second it starts.
    for (auto [t, even] : evenShown) {
        SCOPED_TRACE(t);
        EXPECT_EQ(BallisticLine_BreakLine::IsPlateShown(0, t), even);
        EXPECT_EQ(BallisticLine_BreakLine::IsPlateShown(1, t), !even);
    }
}

TEST(BallisticLineTest, HidingTakesEffectOnTheNextFrame) {
    LineScene s;
    s.Frame();
    s.line->SetVisible(false);
    EXPECT_EQ(s.Shown(), 50) << "not before the frame";
    s.Frame();
    EXPECT_EQ(s.Shown(), 0);
    s.line->SetVisible(true);
    s.Frame();
    EXPECT_EQ(s.Shown(), 50);
}

TEST(BallisticLineTest, TheDottedLineLaysItselfFromTheGunEachFrame) {
    GunScene s;
    Node* n = s.scene.CreateRoot("Dots");
    // The node stays inactive while the implementation and the shooter are set, so that activating
    // it starts the line with both in place.
    n->SetActive(false);
    auto* line = n->AddComponent<BallisticLine>();
    line->UseImplementation(std::make_unique<BallisticLine_Point>(*line));
    line->Shooter = s.shooter;
    n->SetActive(true);
    auto& dots = *static_cast<BallisticLine_Point*>(line->ballisticLineInterface.get());
    ASSERT_EQ(dots.linePoints.size(), 100u);
    s.muzzle->SetPosition({0, 1, 0});
    s.shooter->lastTouchWorldPos = {0, 5, 0};
    s.Frame();
    for (int k : {0, 10, 99}) {
        // Dot k marks the flight after k x 0.03 s, so the first lies on the muzzle and the last at
        // 2.97 s.
        glm::vec3 want = P({0, 1, 0}, {0, 15, 0}, k * 0.03f);
        EXPECT_NEAR(dots.linePoints[k]->Position().y, want.y, 1e-3f);
    }
    line->isShowLine = false;
    s.Frame();
    for (auto& p : dots.linePoints) EXPECT_FALSE(p->ActiveSelf());
    // The remembered flag catches up with isShowLine once the frame has hidden the dots.
    EXPECT_FALSE(line->lastIsShowLine);
}
