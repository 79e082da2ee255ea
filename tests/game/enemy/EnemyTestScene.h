#pragma once
// A small stage for enemy tests: a map root with "BlockSrc" (a tiny enemy
// template under each of the three names, and blood, balloon and
// exclamation templates), "BlockClone", the EnemyFactory and the stage
// data; frames and physics steps as the loop runs them; a floor and boxes.
//
// The tiny enemy is what the behaviour needs and no more: a 15 kg root body
// with a capsule on the "Enemy" layer, a "pelvis" part and a "leg" part
// hinged to it (kinematic, colliders off), one shared body material, and an
// animator with the "fear" and "moving" bools and a "Fear" layer.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "game/data/StageData.h"
#include "game/enemy/EnemyData.h"
#include "game/enemy/EnemyFactory.h"
#include "game/lib/AnimCallbackEvent.h"
#include "support/SceneFrame.h"

namespace enemy_test {

using namespace engine;

inline const Color kBodyColor{0.9f, 0.3f, 0.2f, 1.0f};

inline void TinyEnemy(Node* parent, const char* name) {
    Node* root = parent->CreateChild(name);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(15.0f);
    rb->SetConstraints(kFreezeRotation);
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(1.0f);
    capsule->SetOffset({0, 0.5f});
    // The parameters the behaviour sets, and a fear layer over the base.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("fear");
    controller->AddBool("moving");
    controller->AddLayer("Fear", 0.0f);
    root->AddComponent<Animator>(controller);

    auto skin = Material::Create(kBodyColor);
    Node* pelvis = root->CreateChild("pelvis");
    pelvis->SetLocalPosition({0, 0.6f, 0});
    auto* hips = pelvis->AddComponent<Rigidbody>();
    hips->SetIsKinematic(true);
    hips->SetMass(3.0f);
    auto* box = pelvis->AddComponent<BoxCollider>();
    box->SetSize({0.4f, 0.5f});
    box->SetEnabled(false);
    pelvis->AddComponent<ShapeRenderer>()->SetSharedMaterial(skin);

    Node* leg = pelvis->CreateChild("leg");
    leg->SetLocalPosition({0, -0.3f, 0});
    auto* legBody = leg->AddComponent<Rigidbody>();
    legBody->SetIsKinematic(true);
    auto* shin = leg->AddComponent<BoxCollider>();
    shin->SetSize({0.15f, 0.28f});
    shin->SetOffset({0, -0.14f});
    shin->SetEnabled(false);
    auto* hinge = leg->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(hips);
    hinge->SetLimits(-60, 60);
    leg->AddComponent<ShapeRenderer>()->SetSharedMaterial(skin);
    root->SetLayerRecursively(PhysicsLayers::kEnemy);
}

class EnemyScene {
  public:
    EnemyScene() : scene("enemy-test") {
        Time::Reset();
        PhysicsLayers::Reset();
        Node* layer = scene.CreateRoot("LayerStage");
        stage = layer->AddComponent<game::StageData>();
        map = layer->CreateChild("MapRoot");
        src = map->CreateChild("BlockSrc");
        src->SetActive(false);
        for (const char* name :
             {game::EnemyFactory::kWalkTemplate, game::EnemyFactory::kWalkTemplateM,
              game::EnemyFactory::kFlyTemplate})
            TinyEnemy(src, name);
        Node* blood = src->CreateChild("Blood");
        blood->AddComponent<ShapeRenderer>()->SetCircle(0.5f);
        Node* balloon = src->CreateChild("Balloon");
        balloon->SetActive(false);
        balloon->AddComponent<game::AnimCallbackEvent>();
        Node* ex = src->CreateChild("Ex");
        ex->SetActive(false);
        clones = map->CreateChild("BlockClone");
        factory = map->AddComponent<game::EnemyFactory>();
        factory->bloodResource = blood;
        factory->fukidashiResource = balloon;
        factory->exResource = ex;
        factory->SetStageData(stage);
    }
    ~EnemyScene() { PhysicsLayers::Reset(); }

    // One 1/60 s frame: its fixed steps, then Update, LateUpdate, the
    // animators and the deferred destroys.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            testsupport::RunSceneFrame(scene, 1.0 / 60.0);
        }
    }
    void Seconds(float s) { Frame(int(s * 60.0f + 0.5f)); }

    // Cells, first line on top, as a workbook sheet.
    void Map(const std::vector<std::string>& lines) {
        std::string json = R"({"data_list": [{"name": "T", "data": [)";
        for (size_t i = 0; i < lines.size(); ++i) json += (i ? ",\"" : "\"") + lines[i] + "\"";
        json += "]}]}";
        stage->Setup(json);
        stage->CreateBlockFromnCSV("T");
    }

    // A static block on the "Default" layer.
    Node* Floor(glm::vec2 centre, glm::vec2 size, const std::string& name = "Floor") {
        Node* n = scene.CreateRoot(name);
        n->SetPosition(glm::vec3(centre, 0.0f));
        n->AddComponent<BoxCollider>()->SetSize(size);
        return n;
    }
    Node* Box(const std::string& name, glm::vec2 centre, glm::vec2 size, float mass) {
        Node* n = Floor(centre, size, name);
        n->AddComponent<Rigidbody>()->SetMass(mass);
        return n;
    }

    // One enemy of the walking kind standing with its feet at `feet`.
    std::shared_ptr<game::EnemyData> Enemy(glm::vec2 feet) {
        return factory->AddEnemy(src->FindChild(game::EnemyFactory::kWalkTemplate),
                                 std::make_shared<game::EnemyAI>(), feet, factory->EnemyHp);
    }

    Scene scene;
    game::StageData* stage = nullptr;
    Node* map = nullptr;
    Node* src = nullptr;
    Node* clones = nullptr;
    game::EnemyFactory* factory = nullptr;
};

}  // namespace enemy_test
