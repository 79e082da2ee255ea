// The enemy templates: what the enemy behaviour expects to find in them, that
// they stand, and that their ragdolls fall in one piece and come to rest.
#include "content/templates/Enemies.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/frame/GlobalObject.h"
#include "game/lib/TransformPathUtil.h"
#include "game/sound/SoundManager.h"
#include "tests/game/enemy/EnemyTestScene.h"

using namespace engine;
using game::EnemyDamageType;
using game::EnemyFactory;

namespace {

// The stage tests use the index into this list to place each model and to name it when a check
// fails.
const char* const kModels[] = {EnemyFactory::kWalkTemplate, EnemyFactory::kWalkTemplateM,
                               EnemyFactory::kFlyTemplate};

// The test stage with the game's own enemy templates.
struct RealEnemies : enemy_test::EnemyScene {
    // Empties the template root the base scene has filled, then builds the real templates in the
    // same place and assigns the factory's resources from them, so that nothing still refers to
    // the removed ones. The loop takes child 0 each time and ends only because DestroyImmediate
    // shrinks the list at once.
    RealEnemies() {
        while (src->ChildCount() > 0) DestroyImmediate(src->GetChild(0));
        content::BuildEnemyTemplates(src);
        content::AssignEnemyResources(*factory, src);
        // Centred at y -0.5 and one unit high, the floor has its top at y 0, the height the tests
        // use for feet and blood. It reaches from x -20 to 20.
        Floor({0, -0.5f}, {40, 1});
    }
    // Adds an enemy cloned from the named template with an AI object of its own, so no two enemies
    // share state.
    std::shared_ptr<game::EnemyData> Place(const char* model, glm::vec2 feet) {
        return factory->AddEnemy(src->FindChild(model), std::make_shared<game::EnemyAI>(), feet, 1);
    }
};

}  // namespace

TEST(EnemyTemplates, CarryWhatTheBehaviourNeeds) {
    RealEnemies s;
    EXPECT_FALSE(s.src->ActiveSelf());
    for (const char* model : kModels) {
        Node* t = s.src->FindChild(model);
        ASSERT_NE(t, nullptr) << model;
        auto* root = t->GetComponent<Rigidbody>();
        ASSERT_NE(root, nullptr) << model;
        EXPECT_FLOAT_EQ(root->Mass(), 15.0f);
        EXPECT_FALSE(root->IsKinematic());
        // Compared as a whole value: rotation is frozen and no other constraint may be set, so the
        // body stays upright yet can still move both ways.
        EXPECT_EQ(root->Constraints(), uint32_t(kFreezeRotation));
        ASSERT_NE(t->GetComponent<CapsuleCollider>(), nullptr);
        EXPECT_TRUE(t->GetComponent<CapsuleCollider>()->Enabled());
        t->Walk([&](Node& n) {
            EXPECT_EQ(n.Layer(), PhysicsLayers::kEnemy) << model << " " << n.Path();
            return true;
        });
        int parts = 0;
        for (Collider* c : t->GetComponentsInChildren<Collider>(true)) {
            // The root's own capsule is the living enemy's collider and is checked above; the
            // count is for ragdoll parts alone.
            if (c->GetNode() == t) continue;
            ++parts;
            // While the enemy lives, its ragdoll parts stay out of the way: colliders off and
            // bodies kinematic.
            EXPECT_FALSE(c->Enabled()) << c->GetNode()->Name();
            auto* rb = c->GetNode()->GetComponent<Rigidbody>();
            ASSERT_NE(rb, nullptr) << c->GetNode()->Name();
            EXPECT_TRUE(rb->IsKinematic());
        }
        EXPECT_EQ(parts, 11) << model;
        // Eleven parts joined in one piece without loops need ten hinges, one for each part but
        // the pelvis.
        EXPECT_EQ(t->GetComponentsInChildren<HingeJoint>(true).size(), 10u) << model;
        Node* pelvis = t->FindInDescendants("pelvis");
        ASSERT_NE(pelvis, nullptr);
        EXPECT_NE(pelvis->GetComponent<Rigidbody>(), nullptr);

        auto* animator = t->GetComponentInChildren<Animator>(true);
        ASSERT_NE(animator, nullptr) << model;
        EXPECT_TRUE(animator->HasParameter("fear"));
        EXPECT_TRUE(animator->HasParameter("moving"));
        EXPECT_GE(animator->LayerCount(), 2);
        // The animator's hips bone must be the very node named pelvis, not a second node in the
        // same place.
        EXPECT_EQ(animator->GetBoneTransform(HumanBone::Hips), pelvis);
        for (HumanBone b : {HumanBone::Head, HumanBone::LeftUpperLeg, HumanBone::RightUpperLeg})
            EXPECT_NE(animator->GetBoneTransform(b), nullptr) << model << " " << int(b);

        // The first renderer's material is the body's, worn by the limbs too.
        auto* first = t->GetComponentInChildren<Renderer>(true);
        ASSERT_NE(first, nullptr);
        int inBodyColour = 0;
        // Each comparison adds one when the renderer shares the first one's material, so this
        // counts the parts that would change along with the body's material.
        for (Renderer* r : t->GetComponentsInChildren<Renderer>(true))
            inBodyColour += r->SharedMaterial() == first->SharedMaterial();
        EXPECT_GE(inBodyColour, 11) << model;
    }
    Node* fly = s.src->FindChild(EnemyFactory::kFlyTemplate);
    // The flame is looked up by its full path, so renaming or moving any node on the way breaks
    // it. The walking model must have no node of that name at all.
    Node* flame = game::TransformPathUtil::GetChildTransform(
        fly, "test_char_02/Game_engine/Root/pelvis/spine_01/spine_02/Eff");
    ASSERT_NE(flame, nullptr);
    EXPECT_GT(flame->ChildCount(), 0);
    EXPECT_EQ(s.src->FindChild(EnemyFactory::kWalkTemplate)->FindInDescendants("Eff"), nullptr);

    for (const char* effect : {content::kEnemyBloodTemplate, content::kEnemyFukidashiTemplate,
                               content::kEnemyExTemplate})
        ASSERT_NE(s.src->FindChild(effect), nullptr) << effect;
    Node* balloon = s.src->FindChild(content::kEnemyFukidashiTemplate);
    // The balloon and the kEnemyExTemplate effect must start hidden.
    EXPECT_FALSE(balloon->ActiveSelf());
    EXPECT_NE(balloon->GetComponent<game::AnimCallbackEvent>(), nullptr);
    EXPECT_FALSE(s.src->FindChild(content::kEnemyExTemplate)->ActiveSelf());
}

TEST(EnemyTemplates, StandStillOnTheFloor) {
    RealEnemies s;
    std::vector<std::shared_ptr<game::EnemyData>> enemies;
    // Feet go at x 0, 2 and 4 on the floor's top. Three seconds later each must be where it was
    // placed, the flying model included, with its AI still in the Normal state.
    for (int i = 0; i < 3; ++i) enemies.push_back(s.Place(kModels[i], {2.0f * float(i), 0}));
    s.Seconds(3.0f);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 p = enemies[size_t(i)]->Body->Position();
        EXPECT_NEAR(p.x, 2.0f * float(i), 0.01f) << kModels[i];
        EXPECT_NEAR(p.y, 0.0f, 0.02f) << kModels[i];
        EXPECT_EQ(enemies[size_t(i)]->ai->state(), game::EnemyAI::eState::Normal);
    }
}

TEST(EnemyTemplates, RagdollsFallInOnePieceAndComeToRest) {
    RealEnemies s;
    Node* core = s.scene.CreateRoot("SystemCore");
    core->AddComponent<game::GlobalObject>();
    // The sound manager goes in before any enemy dies, because the end of the test looks up the
    // cry in its record of played sounds.
    auto* sound = core->AddComponent<game::SoundManager>();
    std::vector<std::shared_ptr<game::EnemyData>> enemies;
    for (int i = 0; i < 3; ++i) enemies.push_back(s.Place(kModels[i], {3.0f * float(i), 0}));
    // Lets the enemies run for 30 frames before the pivots are measured and the bodies knocked
    // over.
    s.Frame(30);

    // Where each hinge's pivot lies on the body it hangs from.
    struct Pivot {
        Node* child;
        Node* parent;
        // The child's origin in the parent's own space, taken while the enemy is alive. As long as
        // the hinge holds, turning it back into world space gives the child's position, however
        // the two bodies have moved.
        glm::vec3 onParent;
    };
    std::vector<Pivot> pivots;
    for (auto& e : enemies)
        for (HingeJoint* h : e->Body->GetComponentsInChildren<HingeJoint>()) {
            Node* parent = h->ConnectedBody()->GetNode();
            Node* child = h->GetNode();
            pivots.push_back({child, parent, parent->InverseTransformPoint(child->Position())});
        }
    // Three models with ten hinges each.
    ASSERT_EQ(pivots.size(), 30u);

    // Knocked over, as a blast or a jet of water does.
    for (size_t i = 0; i < enemies.size(); ++i) {
        // The first and third are thrown right, the second left, all with some lift. The speed is
        // set before Dead, so the fall starts from a moving body.
        enemies[i]->ai->bodyRigidBody->SetVelocity({i % 2 ? -4.0f : 4.0f, 3.0f});
        s.factory->Dead(enemies[i]->ai.get(), EnemyDamageType::Normal);
    }
    float worstGap = 0.0f;
    // Stops as soon as all death effects are over, or after 480 frames, in which case the check
    // below fails instead of the loop running on.
    for (int f = 0; f < 60 * 8 && !s.factory->IsAllEndDeadEffect(); ++f) {
        s.Frame();
        // Measured after every frame, so a joint that stretches in mid-fall and closes again is
        // still caught.
        for (const Pivot& p : pivots)
            worstGap = std::max(
                worstGap, glm::length(p.parent->TransformPoint(p.onParent) - p.child->Position()));
    }
    EXPECT_LT(worstGap, 0.05f) << "limbs stay on their joints";
    EXPECT_TRUE(s.factory->IsAllEndDeadEffect()) << "every body came to rest";
    for (size_t i = 0; i < enemies.size(); ++i) {
        const glm::vec3 hips = enemies[i]->ai->hipTransform->Position();
        // Distance from the starting x of 0, 3 or 6, in either direction.
        EXPECT_LT(std::abs(hips.x - 3.0f * float(i)), 5.0f) << kModels[i] << ": rolled, not flung";
        EXPECT_GT(hips.y, 0.0f) << "on the floor, not through it";
        EXPECT_LT(hips.y, 0.5f) << "lying down";
        EXPECT_TRUE(enemies[i]->Blood->ActiveSelf());
        EXPECT_NEAR(enemies[i]->Blood->Position().y, 0.0f, 1e-3f);
    }
    // Each balloon cried through its own animation, then closed.
    EXPECT_TRUE(sound->seplayed_time_map.count("se_pien_voice"));
    for (auto& e : enemies) EXPECT_FALSE(e->Fukidashi->ActiveSelf());
}
