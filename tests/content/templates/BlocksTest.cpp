// The block templates in play: hazards carry the names that kill, chained
// platforms hold their load and drop straight when a heavy crate or a blast
// snaps a chain, TNT goes off on fire and its blast clears itself away, and
// belts' surfaces scroll the way they carry.
#include "content/templates/Blocks.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "game/stage/map/BlockJoint.h"
#include "game/stage/map/Bomb.h"
#include "tests/content/templates/BlockMap.h"

using engine::Node;

namespace {

class BlocksTest : public blockmap::BlockMap {
  protected:
    Node* Blast() const { return scene.FindRoot("Explosion"); }
};

// The first node at or below n whose name contains `part` and has a collider.
Node* HazardIn(Node* n, const std::string& part) {
    Node* found = nullptr;
    n->Walk([&](Node& c) {
        if (!found && c.Name().find(part) != std::string::npos &&
            c.GetComponent<engine::Collider>())
            found = &c;
        return !found;
    });
    return found;
}

}  // namespace

TEST_F(BlocksTest, WhatKillsCarriesAHazardName) {
    struct Case {
        const char* templateName;
        const char* hazard;  // part of the killing node's name; "" for none
        bool dynamic;
    };
    const Case cases[] = {
        {"Normal", "", false},
        {"Spike", "EnemyDamage_Piercing", false},
        {"SpikeG", "EnemyDamage_Piercing", true},
        {"SpikeOnlyUp", "EnemyDamage_Piercing", false},
        {"SpikeOnlyLeft_1", "EnemyDamage_Piercing", false},
        {"JointBlockSpikeDown2-3", "EnemyDamage_Piercing", true},
        {"JointBlock5-5", "", true},
        {"RockG", "", true},
        {"RockSmallG", "", true},
        {"BoxG", "", true},
        {"BoxSmallG", "", true},
        {"TNT", "", true},
        {"Poison", "EnemyDamage_Poison", false},
        {"Drain", "EnemyDamage", false},
        {"BeltLFast", "", false},
    };
    Node* src = map->BlockSrc();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        Node* t = src->FindChild(c.templateName);
        ASSERT_NE(t, nullptr);
        Node* hazard = HazardIn(t, "EnemyDamage");
        if (*c.hazard) {
            ASSERT_NE(hazard, nullptr);
            EXPECT_EQ(hazard->Name().rfind(c.hazard, 0), 0u);
        } else {
            EXPECT_EQ(hazard, nullptr);
        }
        EXPECT_EQ(!t->GetComponentsInChildren<engine::Rigidbody>(true).empty(), c.dynamic);
        // Blocks are floor for the enemies' rays.
        for (auto* col : t->GetComponentsInChildren<engine::Collider>(true))
            EXPECT_EQ(col->GetNode()->Layer(), 0) << col->GetNode()->Path();
    }
    // Fire kills (a plain hazard name) and sets bombs off (a "fire" name).
    for (const char* fire : {"fire_S", "fire_L"}) {
        Node* hazard = HazardIn(src->FindChild(fire), "EnemyDamage");
        ASSERT_NE(hazard, nullptr) << fire;
        EXPECT_NE(hazard->Name().find("fire"), std::string::npos);
        EXPECT_TRUE(hazard->GetComponent<engine::Collider>()->IsTrigger());
    }
    EXPECT_NE(HazardIn(src->FindChild("Explosion"), "EnemyDamage_Explosion"), nullptr);
}

TEST_F(BlocksTest, AChainedPlatformHoldsALightLoadAndDropsStraightUnderAHeavyOne) {
    // A small crate resting on one platform, a big one two cells above the other.
    ASSERT_TRUE(Build({
        ",,,箱",
        ",,,",
        ",箱小,,",
        ",鎖台,,鎖台2-3",
        ",,,",
        ",,,",
        "1,1,1,1",
    }));
    Node* light = Clone("JointBlock5-5");
    Node* heavy = Clone("JointBlock2-3");
    Node* lightPlatform = light->FindChild("Platform");
    Node* heavyPlatform = heavy->FindChild("Platform");
    const glm::vec3 heavyStart = heavyPlatform->Position();
    const int before = EffectsPlayed();

    Step(60);
    EXPECT_FALSE(light->GetComponent<game::BlockJoint>()->breaked);
    EXPECT_NEAR(lightPlatform->Position().y, 3.0f, 0.02f);
    auto* broken = heavy->GetComponent<game::BlockJoint>();
    ASSERT_TRUE(broken->breaked);
    EXPECT_TRUE(heavyPlatform->GetComponents<engine::Joint>().empty());
    EXPECT_EQ(EffectsPlayed() - before, 1);  // "se_sword"

    // Falling straight down onto the floor, not swinging on a chain left behind.
    EXPECT_NEAR(heavyPlatform->Position().x, heavyStart.x, 1e-3f);
    EXPECT_LT(heavyPlatform->Position().y, heavyStart.y - 1.0f);
    EXPECT_NEAR(heavyPlatform->GetComponent<engine::Rigidbody>()->Rotation(), 0.0f, 0.01f);
}

TEST_F(BlocksTest, TntGoesOffOnFireAndItsBlastSnapsAChainAndClearsItself) {
    ASSERT_TRUE(Build({
        ",,TNT,,,",
        ",,,,鎖台,",
        ",,炎,,,",
        "1,1,1,1,1,1",
    }));
    auto* bomb = Clone("TNT")->GetComponent<game::Bomb>();
    auto* chain = Clone("JointBlock5-5")->GetComponent<game::BlockJoint>();
    Step();
    const int before = EffectsPlayed();
    int steps = 0;
    while (!bomb->Exploded() && ++steps < 100) Step();
    ASSERT_TRUE(bomb->Exploded());
    EXPECT_EQ(EffectsPlayed() - before, 1);  // "se_explose"
    EXPECT_FALSE(bomb->model->ActiveSelf());

    Node* blast = Blast();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(glm::vec2(blast->Position()), glm::vec2(Clone("TNT")->Position()));
    Node* hazard = blast->FindChild("EnemyDamage_Explosion");
    ASSERT_NE(hazard, nullptr);
    EXPECT_TRUE(hazard->ActiveInHierarchy());

    Step(12);  // a quarter of a second: the blast no longer kills
    EXPECT_FALSE(hazard->ActiveInHierarchy());
    EXPECT_TRUE(chain->breaked);
    Step(150);
    EXPECT_EQ(Blast(), nullptr);
}

TEST_F(BlocksTest, BeltSurfacesScrollTheWayTheyCarry) {
    ASSERT_TRUE(Build({"BRB3,,BLA"}));
    Node* right = clones->GetChild(0);
    Node* left = clones->GetChild(1);
    EXPECT_FLOAT_EQ(right->GetComponent<engine::Animator>()->GetFloat("AnimationSpeed"), 1.92f);
    EXPECT_FLOAT_EQ(left->GetComponent<engine::Animator>()->GetFloat("AnimationSpeed"), 0.64f);
    Step();
    const float r0 = right->Find("Arrows/A1")->LocalPosition().x;
    const float l0 = left->Find("Arrows/A1")->LocalPosition().x;
    Step(3);  // well within one loop of the arrows
    const float r1 = right->Find("Arrows/A1")->LocalPosition().x;
    const float l1 = left->Find("Arrows/A1")->LocalPosition().x;
    // About the belts' speeds: 3 and 1 units a second.
    EXPECT_NEAR((r1 - r0) / 0.06f, 3.0f, 0.3f);
    EXPECT_NEAR((l1 - l0) / 0.06f, -1.0f, 0.1f);
}
