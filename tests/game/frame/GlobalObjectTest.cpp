/*
 * Checks a registry that finds a component by the name of its node, across scenes. Adding the
 * component registers the name, the first holder keeps it against later ones, and destroying its
 * scene frees it. Lookups return the component itself or another component on the same node, and
 * null for an unknown name.
 */
#include "game/frame/GlobalObject.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using game::GlobalObject;

TEST(GlobalObjectTest, FindsNodesByNameAndTheFirstOfTwoKeepsIt) {
    engine::Scene scene("t");
    engine::Node* first = scene.CreateRoot("TestCore");
    auto* g1 = first->AddComponent<GlobalObject>();
    // Compared as a difference, since earlier tests may already have logged errors.
    int errors = engine::Log::ErrorCount();
    engine::Node* second = scene.CreateRoot("TestCore");
    second->AddComponent<GlobalObject>();
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    EXPECT_EQ(GlobalObject::GetInstance("TestCore"), g1);
    EXPECT_EQ(GlobalObject::GetInstance("NoSuchNode"), nullptr);
}

TEST(GlobalObjectTest, RegistersOnInactiveNodesAndFindsManagersOnThem) {
    struct Manager : engine::Component {};
    engine::Scene scene("t");
    engine::Node* hidden = scene.CreateRoot("TestHidden");
    // Deactivated before anything is added, so registration can't depend on the node becoming
    // active.
    hidden->SetActive(false);
    auto* m = hidden->AddComponent<Manager>();
    hidden->AddComponent<GlobalObject>();
    EXPECT_EQ(GlobalObject::Find<Manager>("TestHidden"), m);
}

TEST(GlobalObjectTest, ANameFreedByADestroyedSceneCanBeTakenAgain) {
    {
        // The inner scope destroys this scene, and its registration with it, before the name is
        // looked up.
        engine::Scene old("old");
        old.CreateRoot("TestReloaded")->AddComponent<GlobalObject>();
    }
    EXPECT_EQ(GlobalObject::GetInstance("TestReloaded"), nullptr);
    engine::Scene fresh("fresh");
    auto* g = fresh.CreateRoot("TestReloaded")->AddComponent<GlobalObject>();
    EXPECT_EQ(GlobalObject::GetInstance("TestReloaded"), g);
}
