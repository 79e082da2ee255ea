// Attackable fires: collected from the map's clones, shrinking with their hit
// points, out at zero, lit again by a reset.
#include "game/stage/map/CanAttackObjectFactory.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/stage/map/BlockFire.h"

using namespace engine;
using game::CanAttackObjectFactory;

TEST(MapCanAttackObjectFactory, FiresShrinkGoOutAndComeBack) {
    Scene scene("fires");
    Node* root = scene.CreateRoot("MapRoot");
    Node* clones = root->CreateChild("BlockClone");
    Node* fire = clones->CreateChild("fire_S");
    fire->AddComponent<game::BlockFire>();
    Node* hidden = clones->CreateChild("fire_L");
    hidden->AddComponent<game::BlockFire>();
    hidden->SetActive(false);  // collected all the same
    Node* block = clones->CreateChild("Block");
    auto* factory = root->AddComponent<CanAttackObjectFactory>();

    factory->ReadForNewStage();
    ASSERT_EQ(factory->CanAttackObjects().size(), 2u);
    EXPECT_FALSE(factory->IsAllDead());
    EXPECT_FALSE(factory->Damage(block, 10));

    EXPECT_TRUE(factory->Damage(fire, 15));
    EXPECT_FLOAT_EQ(factory->CanAttackObjects()[0].ObjectHP, 15);
    EXPECT_FLOAT_EQ(fire->LocalScale().x, 0.7f);
    EXPECT_TRUE(fire->ActiveSelf());

    EXPECT_TRUE(factory->Damage(fire, 30));
    EXPECT_FLOAT_EQ(factory->CanAttackObjects()[0].ObjectHP, 0);
    EXPECT_FALSE(fire->ActiveSelf());
    EXPECT_FLOAT_EQ(fire->LocalScale().x, 0.4f);
    factory->Damage(hidden, 30);
    EXPECT_TRUE(factory->IsAllDead());

    factory->ResetObjects();
    EXPECT_TRUE(fire->ActiveSelf());
    EXPECT_FLOAT_EQ(fire->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(factory->CanAttackObjects()[1].ObjectHP, 30);
    EXPECT_FALSE(factory->IsAllDead());

    // A fire that was cleared with its map no longer counts.
    DestroyImmediate(fire);
    DestroyImmediate(hidden);
    EXPECT_TRUE(factory->IsAllDead());
    factory->ResetObjects();
}
