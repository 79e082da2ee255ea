// The drop template as the gun uses it, and its look: every rim behind every
// fill, so overlapping drops merge into one body of water.
#include "content/templates/Drop.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "game/gun/Bullet.h"
#include "game/gun/BulletShooter.h"

using namespace engine;

TEST(DropTest, ShotDropsAreWaterBodiesWhoseRimsAllDrawBehindTheFills) {
    Time::Reset();
    Scene scene("drops");
    Node* templates = scene.CreateRoot("Templates");
    templates->SetActive(false);
    Node* drop = content::BuildDropTemplate(templates);
    auto* gun = scene.CreateRoot("Gun")->AddComponent<game::BulletShooter>();
    gun->rawBullet = drop;
    gun->bulletParent = scene.CreateRoot("Bullets");
    gun->lastTouchWorldPos = {5, 0, 0};
    for (int i = 0; i < 30; ++i) gun->Shoot();

    float nearestRim = 1e9f, farthestFill = -1e9f;
    for (const game::BulletData& b : gun->bullets) {
        Node* n = b.BodyObject.Get();
        EXPECT_TRUE(n->Name().starts_with("Bullet"));
        EXPECT_EQ(n->Layer(), PhysicsLayers::kWater);
        ASSERT_NE(b.Bullet, nullptr);
        ASSERT_NE(b.Collider2D, nullptr);
        ASSERT_NE(b.Rigidbody, nullptr);
        EXPECT_FALSE(b.Rigidbody->IsKinematic());
        EXPECT_EQ(b.Rigidbody->GetCollisionDetection(), CollisionDetection::Discrete);
        Node* look = b.Bullet->body.Get();
        nearestRim = std::min(nearestRim, look->FindChild("Rim")->Position().z);
        farthestFill = std::max(farthestFill, look->FindChild("Fill")->Position().z);
    }
    // Farther from the camera draws first, whatever each drop's random size.
    EXPECT_GT(nearestRim - farthestFill, 1.0f / 4096.0f);
}
