/*
 * Builds a small scene from a text map in which enemies meet a spike block, a poison tub and a
 * falling box, and reports how they died. BuildEnemiesSample parses the sheet into stage cells,
 * turns the four block codes into nodes with colliders and flat shapes, and leaves the enemy codes
 * to the factory, which is given the same stage. The templates have to be built before the factory
 * gets its resources, and the stage has to be set before the factory reads it. A component on a
 * root node of its own then publishes the factory's counts.
 */
#include "content/samples/EnemiesSample.h"

#include <algorithm>

#include "content/screens/Look.h"
#include "content/templates/Enemies.h"
#include "engine/app/Report.h"
#include "engine/app/Samples.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "game/data/StageData.h"
#include "game/enemy/EnemyData.h"
#include "game/enemy/EnemyFactory.h"

namespace content {
namespace {

using namespace engine;

// 1 floor, 針 a spike block, 毒 a poison tub, 箱 a heavy box; the rest is
// the enemy factory's.
constexpr const char* kSampleMap = R"({"data_list": [{"name": "ENEMIES", "data": [
    ",,,,,,,箱,",
    ",,,,,,,,",
    ",敵N1,,,,,,,",
    ",,,,敵M1,,,,",
    ",,,,,,,,",
    ",針,,,毒,,,敵F1,",
    "1,1,1,1,1,1,1,1,1"]}]})";

ShapeRenderer* Draw(Node* n, Color color) {
    auto* s = n->AddComponent<ShapeRenderer>();
    s->SetColor(color);
    return s;
}

// The collider is centred on the cell, so a 1x1 block at (4, 1) covers 3.5 to 4.5 across. Of the
// four callers only AddBox adds a Rigidbody; the others stay plain colliders.
Node* Block(Node* parent, const char* name, glm::vec2 at, glm::vec2 size) {
    Node* n = parent->CreateChild(name);
    n->SetPosition(glm::vec3(at, 0.0f));
    n->AddComponent<BoxCollider>()->SetSize(size);
    return n;
}

void AddFloor(Node* parent, glm::vec2 at) {
    Node* n = Block(parent, "Floor", at, {1, 1});
    Draw(n, ColorFromHex(0xd7a05b))
        ->SetRoundedRect({0.98f, 0.98f}, 0.16f)
        .SetOutline(0.06f, ColorFromHex(0x8d5a2b));
    // The turf is only drawn. It reaches from 0.19 to 0.53 above the block's centre, so it hangs
    // 0.03 over the collider's top at 0.5.
    Node* turf = n->CreateChild("Grass");
    turf->SetLocalPosition({0, 0.36f, 0});
    Draw(turf, ColorFromHex(0x7ed957))
        ->SetRoundedRect({1.04f, 0.34f}, 0.14f)
        .SetOutline(0.05f, ColorFromHex(0x43a047));
}

void AddSpikes(Node* parent, glm::vec2 at) {
    Node* n = Block(parent, "EnemyDamage_Piercing", at, {1, 1});
    Draw(n, ColorFromHex(0x78909c))
        ->SetRoundedRect({0.98f, 0.5f}, 0.1f)
        .SetOutline(0.05f, ColorFromHex(0x455a64))
        .offset = {0, -0.24f};
    // Three teeth with their base on the centre line and tips at 0.5, level with the collider's
    // top. The grey base is shifted down by 0.24 to fill the lower half.
    Node* teeth = n->CreateChild("Teeth");
    Draw(teeth, ColorFromHex(0xeceff1))
        ->SetPolygon({{-0.48f, 0.0f},
                      {-0.32f, 0.5f},
                      {-0.16f, 0.0f},
                      {0.0f, 0.5f},
                      {0.16f, 0.0f},
                      {0.32f, 0.5f},
                      {0.48f, 0.0f}})
        .SetOutline(0.04f, ColorFromHex(0x607d8b));
}

void AddPoison(Node* parent, glm::vec2 at) {
    Node* n = Block(parent, "EnemyDamage_Poison", at, {1, 1});
    Draw(n, ColorFromHex(0x6a1b9a))
        ->SetRoundedRect({0.98f, 0.98f}, 0.14f)
        .SetOutline(0.05f, ColorFromHex(0x4a148c));
    Node* liquid = n->CreateChild("Liquid");
    liquid->SetLocalPosition({0, 0.18f, 0});
    Draw(liquid, ColorFromHex(0x76ff03))->SetRoundedRect({0.84f, 0.5f}, 0.12f);
    // Bubble positions are relative to the liquid, which itself sits 0.18 up: the first bubble
    // ends up 0.28 above the block's centre.
    for (auto [x, y, r] : {std::tuple{-0.2f, 0.1f, 0.07f}, std::tuple{0.15f, 0.2f, 0.05f}}) {
        Node* bubble = liquid->CreateChild("Bubble");
        bubble->SetLocalPosition({x, y, 0});
        Draw(bubble, ColorFromHex(0xccff90))->SetCircle(r);
    }
}

// The sheet has the box in the same column as 敵F1, five rows higher, so it falls straight onto
// that enemy. At 0.8 wide it keeps 0.1 clear of each side of its cell.
void AddBox(Node* parent, glm::vec2 at) {
    Node* n = Block(parent, "Box", at, {0.8f, 0.8f});
    n->AddComponent<Rigidbody>()->SetMass(30.0f);
    Draw(n, ColorFromHex(0xbc8a5f))
        ->SetRoundedRect({0.8f, 0.8f}, 0.08f)
        .SetOutline(0.06f, ColorFromHex(0x6d4c41));
    Node* cross = n->CreateChild("Planks");
    Draw(cross, ColorFromHex(0x8d6e63))->SetLine({{-0.3f, -0.3f}, {0.3f, 0.3f}}, 0.08f);
}

// Keeps the report key for as long as the sample scene lives.
class EnemiesSampleReport : public Component {
  public:
    Handle<game::EnemyFactory> factory;
    void Awake() override {
        // The report captures the component, not the factory, because BuildEnemiesSample assigns
        // the factory only after AddComponent has returned. Both handles are resolved anew for
        // each report.
        Handle<EnemiesSampleReport> self(this);
        Report::Add("enemies", [self] {
            nlohmann::json types = nlohmann::json::array();
            game::EnemyFactory* f = self ? self->factory.Get() : nullptr;
            if (!f) return nlohmann::json{{"dead", 0}};
            // Entries without data or an AI are skipped, and living enemies add nothing, so
            // dead_types has one number per dead enemy found here.
            for (const auto& data : f->Enemies())
                if (data && data->ai && data->ai->isDead())
                    types.push_back(int(data->ai->deadType()));
            return nlohmann::json{{"dead", f->DeadCount()},
                                  {"all_dead", f->IsAllDead()},
                                  {"all_end_effect", f->IsAllEndDeadEffect()},
                                  {"dead_types", types}};
        });
    }
    void OnDestroy() override { Report::Remove("enemies"); }
};

}  // namespace

void BuildEnemiesSample(Scene& scene) {
    Node* layer = scene.CreateRoot("LayerStage");
    auto* stage = layer->AddComponent<game::StageData>();
    // The name passed to CreateBlockFromnCSV has to match the sheet's "name" in kSampleMap. This
    // comes before the loop below, which reads stage->blocks.
    stage->Setup(kSampleMap);
    stage->CreateBlockFromnCSV("ENEMIES");

    Node* mapRoot = layer->CreateChild("MapRoot");
    Node* blockSrc = mapRoot->CreateChild("BlockSrc");
    BuildEnemyTemplates(blockSrc);
    mapRoot->CreateChild("BlockClone");
    Node* blocks = mapRoot->CreateChild("Blocks");
    // Codes that match none of the four, such as 敵N1, build nothing here.
    for (const auto& cell : stage->blocks) {
        const glm::vec2 at(float(cell.x), float(cell.y));
        if (cell.c == "1") AddFloor(blocks, at);
        if (cell.c == "針") AddSpikes(blocks, at);
        if (cell.c == "毒") AddPoison(blocks, at);
        if (cell.c == "箱") AddBox(blocks, at);
    }
    auto* factory = mapRoot->AddComponent<game::EnemyFactory>();
    AssignEnemyResources(*factory, blockSrc);
    factory->SetStageData(stage);
    factory->ReadForNewStage();

    Node* camNode = scene.CreateRoot("Main Camera");
    camNode->SetTag("MainCamera");
    camNode->SetLocalPosition({4.0f, 2.6f, -10});
    // orthographicSize is half the view's height, so the wanted half-width of 4.9 is divided by
    // the 9:16 aspect, giving about 8.71. Nine columns take 4.5 of that half-width and leave 0.4
    // on each side.
    auto* cam = camNode->AddComponent<Camera>();
    // Nine columns and a margin across the portrait screen.
    cam->orthographicSize = 4.9f / 0.5625f;
    cam->backgroundColor = look::kSkyTop;

    scene.CreateRoot("EnemiesReport")->AddComponent<EnemiesSampleReport>()->factory = factory;
}

void RegisterEnemiesSample() {
    Samples::Register("enemies", BuildEnemiesSample);
}

}  // namespace content
