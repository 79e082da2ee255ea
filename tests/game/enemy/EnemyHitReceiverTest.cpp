// What kills an enemy: the hazard names, the crush test, and the contacts
// that must never count (the enemy's own parts, water drops, plain triggers).
#include "game/enemy/EnemyHitReceiver.h"

#include <gtest/gtest.h>

#include "engine/physics/CircleCollider.h"
#include "tests/game/enemy/EnemyTestScene.h"

using namespace engine;
using game::EnemyDamageType;
using game::EnemyHitReceiver;
using Kind = EnemyHitReceiver::HitKind;

TEST(EnemyHitReceiver, HazardNamesAreTestedInOrder) {
    struct Case {
        const char* name;
        Kind kind;
        EnemyDamageType type;
    } cases[] = {
        {"EnemyDamage_Poison_2", Kind::Kill, EnemyDamageType::Poison},
        // Contains the poison name but doesn't begin with it.
        {"Spike_EnemyDamage_Poison", Kind::Kill, EnemyDamageType::Normal},
        // The normal name counts anywhere.
        {"Floor_EnemyDamage_Normal", Kind::Kill, EnemyDamageType::Normal},
        {"EnemyDamage_Normal_Poison", Kind::Kill, EnemyDamageType::Normal},
        {"EnemyDamage_Piercing", Kind::Kill, EnemyDamageType::Piercing},
        {"EnemyDamage_Explosion(Clone)", Kind::Kill, EnemyDamageType::Explosion},
        {"EnemyDamage_fire", Kind::Kill, EnemyDamageType::Normal},
        {"BulletEnemyDamage", Kind::Kill, EnemyDamageType::Normal},  // the hazard name wins
        {"Bullet(Clone)", Kind::Ignore, EnemyDamageType::Normal},
        {"enemydamage_poison", Kind::CrushTest, EnemyDamageType::Normal},  // case counts
        {"Box", Kind::CrushTest, EnemyDamageType::Normal},
        {"", Kind::CrushTest, EnemyDamageType::Normal},
    };
    for (const Case& c : cases) {
        auto v = EnemyHitReceiver::ClassifyHit(c.name);
        EXPECT_EQ(v.kind, c.kind) << c.name;
        if (c.kind == Kind::Kill) EXPECT_EQ(v.type, c.type) << c.name;
    }
}

TEST(EnemyHitReceiver, CrushNeedsAHeavyImpactThatIsNotASlide) {
    struct Case {
        const char* what;
        glm::vec2 normal, velocity;
        float otherMass;
        bool crushes;
    } cases[] = {
        {"30 kg box falling at 3: 2 x 45 = 90", {0, -1}, {0, -3}, 30, true},
        {"the same at 0.5: 1 x 45", {0, -1}, {0, -0.5f}, 30, false},
        {"a lighter box at full power: 2 x 40", {0, -1}, {0, -6}, 25, false},
        {"sliding over the top", {0, -1}, {-5, -0.5f}, 100, false},
        {"scraping down a wall", {1, 0}, {0.3f, -5}, 100, false},
        {"pushed sideways by a wall", {1, 0}, {5, 0}, 30, true},
        {"a glancing corner hit", {0.7f, -0.7f}, {-3, -3}, 30, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnemyHitReceiver::IsCrush(c.normal, c.velocity, 15.0f, c.otherMass), c.crushes)
            << c.what;
}

namespace {

// An enemy standing on a floor, with every kill its receiver reports.
struct Standing : enemy_test::EnemyScene {
    Standing() {
        Floor({0, -0.5f}, {20, 1});
        data = Enemy({0, 0});
        receiver = data->Body->GetComponent<EnemyHitReceiver>();
        receiver->OnDamage = [this](EnemyHitReceiver*, const Collision*, Collider*,
                                    EnemyDamageType type) { kills.push_back(type); };
        Frame(10);
    }
    // A body of this mass and name, just above the head, moving down at `speed`.
    Node* Drop(const std::string& name, float mass, float speed) {
        Node* n = Box(name, {0, 1.3f}, {0.6f, 0.6f}, mass);
        n->GetComponent<Rigidbody>()->SetVelocity({0, -speed});
        return n;
    }
    std::shared_ptr<game::EnemyData> data;
    EnemyHitReceiver* receiver = nullptr;
    std::vector<EnemyDamageType> kills;
};

}  // namespace

TEST(EnemyHitReceiver, AFallingBoxCrushesOnlyWhenFastEnough) {
    for (auto [speed, killed] : {std::pair{3.0f, true}, std::pair{0.5f, false}}) {
        Standing s;
        s.Drop("Box", 30.0f, speed);
        s.Frame(20);
        EXPECT_EQ(s.kills.size(), killed ? 1u : 0u) << speed;
        if (killed) EXPECT_EQ(s.kills[0], EnemyDamageType::Normal);
    }
}

TEST(EnemyHitReceiver, DropsNeverKillHoweverHardTheyHit) {
    Standing s;
    s.Drop("Bullet(Clone)", 500.0f, 20.0f);
    s.Frame(20);
    EXPECT_TRUE(s.kills.empty());
}

TEST(EnemyHitReceiver, TriggersKillOnlyByName) {
    for (auto [name, killed] :
         {std::pair{"Sensor", false}, std::pair{"EnemyDamage_Poison", true}}) {
        Standing s;
        // A heavy, fast trigger through the enemy.
        Node* zone = s.Drop(name, 500.0f, 10.0f);
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        s.Frame(20);
        ASSERT_EQ(s.kills.size(), killed ? 1u : 0u) << name;
        if (killed) EXPECT_EQ(s.kills[0], EnemyDamageType::Poison);
    }
}

TEST(EnemyHitReceiver, RagdollPartsReportContactsButNotWithEachOther) {
    Standing s;
    // Limp, so the parts' colliders are the ones touching things.
    s.data->ai->StartRagDoll();
    s.Frame(30);
    ASSERT_TRUE(s.kills.empty());
    // Make the leg a heavy part of its own that slams into the pelvis: a
    // crush if it were anything else.
    Node* leg = s.data->Body->Find("pelvis/leg");
    leg->GetComponent<HingeJoint>()->SetEnabled(false);
    leg->GetComponent<Rigidbody>()->SetMass(500.0f);
    leg->SetPosition(s.data->Body->Find("pelvis")->Position() + glm::vec3(0, 0.8f, 0));
    leg->GetComponent<Rigidbody>()->SetVelocity({0, -8});
    s.Frame(30);
    EXPECT_TRUE(s.kills.empty());
    // The same blow from outside the enemy kills it, through a part.
    s.Box("Rock", glm::vec2(s.data->Body->Find("pelvis")->Position()) + glm::vec2(0, 1.2f),
          {0.5f, 0.5f}, 500.0f)
        ->GetComponent<Rigidbody>()
        ->SetVelocity({0, -8});
    s.Frame(30);
    EXPECT_EQ(s.kills.size(), 1u);
}

TEST(EnemyHitReceiver, AnUnboundReceiverIgnoresEverything) {
    Standing s;
    s.receiver->ai.reset();
    s.Box("EnemyDamage_Piercing", {0, 1.3f}, {0.6f, 0.6f}, 1.0f);
    s.Frame(20);
    EXPECT_TRUE(s.kills.empty());
}
