#include "content/samples/BlocksSample.h"

#include <algorithm>

#include "content/screens/Look.h"
#include "content/templates/Blocks.h"
#include "engine/app/Samples.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/data/StageData.h"
#include "game/stage/map/CanAttackObjectFactory.h"
#include "game/stage/map/MapManager.h"

namespace content {
namespace {

// Eleven columns like the game's maps: each kind on a floor of its own,
// chained platforms hanging in the air at the top, the floor-level hazards
// (fire, poison, the drain) in the bottom floor.
constexpr const char* kGallery = R"({"data_list": [{"name": "BLOCKS", "data": [
    ",,,,,,,,,,",
    ",,,,,,,,,,",
    ",鎖台,,鎖針上,,鎖針下,,鎖針大上,,鎖針大下,",
    ",,,,,,,,,,",
    ",,,,,,,,,,",
    ",鎖台2-1,,鎖台2-3,,鎖針上2-1,,鎖針下2-1,,鎖針上2-3,",
    ",,,,,,,,,,",
    ",鎖針下2-3,,ボーナス1,,,,ボーナス1e,,S,",
    ",,,,,,,,,,",
    ",針大,,針大G,,岩,,岩小,,TNT,",
    "1,1,1,1,1,1,1,1,1,1,1",
    ",箱,,箱小,,針上,,針下,,針右,",
    "1,1,1,1,1,1,1,1,1,1,1",
    ",針左,,針大上,,針大下,,針大右,,針大左,",
    "1,1,1,1,1,1,1,1,1,1,1",
    ",,,,,,,,,,",
    ",BRA,BLA,,BRB3,BLB0,,,,,",
    "1,1,炎,1,炎大,1,毒,毒,1,排水,1",
    "1,1,1,1,1,1,1,1,1,1,1"]}]})";

void BuildBlocksSample(engine::Scene& scene) {
    engine::Node* layer = scene.CreateRoot("LayerStage");
    auto* stage = layer->AddComponent<game::StageData>();
    stage->Setup(kGallery);
    stage->CreateBlockFromnCSV("BLOCKS");

    engine::Node* mapRoot = layer->CreateChild("MapRoot");
    BuildBlockTemplates(mapRoot->CreateChild("BlockSrc"));
    mapRoot->CreateChild("BlockClone");
    auto* map = mapRoot->AddComponent<game::MapManager>();
    auto* fires = mapRoot->AddComponent<game::CanAttackObjectFactory>();
    map->SetStageData(stage);
    map->SetBonusStageInfo(2.5f, 5.0f, 1);
    map->CreateMap();
    map->EnableGimmick = true;
    fires->ReadForNewStage();

    // Framed from the outer edges of the cells, with room above for the
    // longest chains.
    const game::Rect r = map->stageRectOverlap();
    engine::Node* camNode = scene.CreateRoot("Main Camera");
    camNode->SetTag("MainCamera");
    camNode->SetLocalPosition({r.center().x, r.center().y + 1.0f, -10});
    auto* cam = camNode->AddComponent<engine::Camera>();
    cam->orthographicSize = std::max(0.5f * r.height + 1.6f, r.width * 0.5f / 0.5625f);
    cam->backgroundColor = look::kSkyTop;
}

}  // namespace

void RegisterBlocksSample() {
    engine::Samples::Register("blocks", BuildBlocksSample);
}

}  // namespace content
