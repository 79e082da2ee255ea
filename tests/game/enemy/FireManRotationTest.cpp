// The aiming rig: the side it faces, the arm that aims and the nozzle in
// that hand.
#include "game/enemy/FireManRotation.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"

using namespace engine;

TEST(FireManRotation, AimsWithTheHandOnTheSideOfTheShot) {
    Scene scene("fireman");
    Node* root = scene.CreateRoot("FireMan");
    auto* rig = root->AddComponent<game::FireManRotation>();
    rig->root = root;
    rig->rArm = root->CreateChild("rArm");
    rig->lArm = root->CreateChild("lArm");
    rig->rPointer = rig->rArm->CreateChild("rGrip");
    rig->lPointer = rig->lArm->CreateChild("lGrip");
    rig->rPointer->SetLocalPosition({0, 0, 0.5f});
    rig->lPointer->SetLocalPosition({0, 0, 0.5f});
    rig->nozzle = scene.CreateRoot("Nozzle");

    for (glm::vec3 v0 : {glm::vec3(-1, 1, 0), glm::vec3(2, 1, 0)}) {
        rig->v0 = v0;
        rig->rArm->SetLocalEulerAngles({0, 0, 30});
        rig->lArm->SetLocalEulerAngles({0, 0, 30});
        rig->Update();
        const bool left = v0.x < 0;
        EXPECT_EQ(rig->GetCurrentPointer(), (left ? rig->lPointer : rig->rPointer).Get());
        const glm::quat want = glm::quat(glm::radians(left ? rig->lRootEuler : rig->rRootEuler));
        EXPECT_NEAR(std::abs(glm::dot(root->LocalRotation(), want)), 1.0f, 1e-5f);
        // An arm hangs along its -y; the nozzle's offset turns that onto the
        // look direction, so the aiming arm points along v0.
        Node* aiming = (left ? rig->lArm : rig->rArm).Get();
        Node* other = (left ? rig->rArm : rig->lArm).Get();
        const glm::vec3 along = aiming->Rotation() * glm::vec3(0, -1, 0);
        EXPECT_NEAR(glm::dot(along, glm::normalize(v0)), 1.0f, 1e-4f) << left;
        EXPECT_EQ(other->LocalRotation(), glm::quat(1, 0, 0, 0));
        EXPECT_NEAR(glm::distance(rig->nozzle->Position(), rig->GetCurrentPointer()->Position()),
                    0.0f, 1e-5f);
    }
}
