#include "content/scenes/StageScene.h"

#include "content/scenes/Helicopter.h"
#include "content/scenes/StageBackdrop.h"
#include "content/scenes/StageCounters.h"
#include "content/scenes/StageHud.h"
#include "content/templates/AimLine.h"
#include "content/templates/Avatars.h"
#include "content/templates/Blocks.h"
#include "content/templates/Drop.h"
#include "content/templates/Enemies.h"
#include "content/templates/Gun.h"
#include "content/templates/Splash.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "game/data/StageData.h"
#include "game/enemy/EnemyFactory.h"
#include "game/gun/AvatarSrc.h"
#include "game/gun/BallisticLine.h"
#include "game/gun/BulletShooter.h"
#include "game/gun/SplashEffTransformUpdater.h"
#include "game/stage/EventOpening.h"
#include "game/stage/LayerStage.h"
#include "game/stage/StageBackground.h"
#include "game/stage/StageSwitcher.h"
#include "game/stage/map/CanAttackObjectFactory.h"
#include "game/stage/map/MapManager.h"
#include "game/ui/UIController.h"

namespace content {

using engine::Node;

namespace {

// A holder for templates that never take part in play: asleep from the
// start, so nothing built under it wakes.
Node* TemplateHolder(Node* parent, const char* name) {
    Node* holder = parent->CreateChild(name);
    holder->SetActive(false);
    return holder;
}

// The template a builder put under its holder (its first child), or null.
Node* FirstChild(Node* holder) {
    return holder->ChildCount() > 0 ? holder->GetChild(0) : nullptr;
}

engine::Camera* BuildMainCamera(Node* layer) {
    Node* camNode = layer->CreateChild("Main Camera");
    camNode->SetTag("MainCamera");
    camNode->SetLocalPosition({5, 4, -10});
    auto* camera = camNode->AddComponent<engine::Camera>();
    // The sky camera has cleared the screen already.
    camera->clearFlags = engine::CameraClearFlags::Nothing;
    camera->cullingMask = ~(1u << kSkyLayer);
    camera->orthographicSize = 9.0f;
    return camera;
}

}  // namespace

void BuildStageLayer(Node* layer, Node* charSrc, game::GameBlackScreen* blackScreen) {
    auto* stage = layer->GetComponent<game::LayerStage>();
    if (!stage) stage = layer->AddComponent<game::LayerStage>();
    if (!layer->GetComponent<game::StageData>()) layer->AddComponent<game::StageData>();

    BuildSky(layer);
    engine::Camera* camera = BuildMainCamera(layer);

    // The map root: the builder, the enemies and the attackable objects, with
    // their templates under "BlockSrc" and the stage's clones under "BlockClone".
    Node* map = layer->CreateChild("Map");
    Node* blockSrc = map->CreateChild("BlockSrc");
    map->CreateChild("BlockClone");
    BuildBlockTemplates(blockSrc);
    BuildEnemyTemplates(blockSrc);
    auto* mapManager = map->AddComponent<game::MapManager>();
    auto* enemies = map->AddComponent<game::EnemyFactory>();
    AssignEnemyResources(*enemies, blockSrc);
    auto* attackables = map->AddComponent<game::CanAttackObjectFactory>();

    auto* background = layer->AddComponent<game::StageBackground>();
    background->mapManager = mapManager;
    background->bgFront = BuildBgFront(layer);

    Node* playerParent = layer->CreateChild("Player");
    if (charSrc) FillAvatarSource(charSrc);

    // The water gun. The loop fires it drop by drop, so it never fires by itself.
    Node* gun = layer->CreateChild("Shooter");
    Node* dropSrc = TemplateHolder(gun, "DropSrc");
    BuildDropTemplate(dropSrc);
    Node* bullets = gun->CreateChild("Bullets");
    auto* shooter = gun->AddComponent<game::BulletShooter>();
    shooter->mainCamera = camera;
    shooter->rawBullet = FirstChild(dropSrc);
    shooter->bulletParent = bullets;
    shooter->EnableAutoShoot = false;
    // Tuned by playing the first ten stages. At the gun's own bounce of 0.5 a
    // shot foams up into loose bubbles that bounce about for seconds; at 0.05
    // the water hits, slaps down, runs along the floor and pools (0.15 still
    // threw a spray of single drops up off every wall), and it still carries
    // an enemy off its ledge. A scatter of +-1.5 (of the 15 units/s launch
    // speed) keeps the stream one jet that opens into a fan as it falls, so a
    // player can see where the water will go from the arc. Power 15 and
    // radius 0.15 stay the gun's: every map is laid out for that reach.
    shooter->bulletBounce = 0.05f;
    shooter->xMaxRandVelocity = 1.5f;
    shooter->xMinRandVelocity = -1.5f;
    shooter->yMaxRandVelocity = 1.5f;
    shooter->yMinRandVelocity = -1.5f;
    // Drops appear just past the nozzle. At the gun's own 0.2 s along the arc
    // they first showed three units out, so the stream seemed to start in
    // mid-air, detached from the gun.
    shooter->showPosDelaySec = 0.05f;
    shooter->EnableInputUpdate = false;

    Node* aimLine = layer->CreateChild("AimLine");
    auto* line = aimLine->AddComponent<game::BallisticLine>();
    line->lineResource = BuildAimPlateTemplate(TemplateHolder(aimLine, "PlateSrc"));
    line->Shooter = shooter;
    Node* splash = layer->CreateChild("Splash");
    auto* splashUpdater = splash->AddComponent<game::SplashEffTransformUpdater>();
    splashUpdater->effTransform = BuildSplashEffect(splash);
    // The muzzle is above the avatar's head; the spray starts nearer the gun.
    splashUpdater->distance = 0.9f;

    Node* switcherNode = layer->CreateChild("StageSwitcher");
    Node* gunSrc = TemplateHolder(switcherNode, "WeaponSrc");
    BuildGunTemplate(gunSrc);
    auto* switcher = switcherNode->AddComponent<game::StageSwitcher>();
    switcher->playerParent = playerParent;
    switcher->weaponResource = FirstChild(gunSrc);
    switcher->mapManager = mapManager;

    Node* hud = BuildStageHud(layer, stage, blackScreen);
    BuildStageCounters(hud, stage, attackables);

    Node* openingNode = layer->CreateChild("EventOpening");
    BuildHelicopter(openingNode)->SetLocalPosition({0, 0, -2});
    auto* opening = openingNode->AddComponent<game::EventOpening>();
    opening->uIController = hud;
    opening->blackScreen = blackScreen;
    opening->layerStage = stage;
    opening->playerParent = playerParent;
    opening->mapManager = mapManager;
    engine::Handle<game::UIController> ui(hud->GetComponent<game::UIController>());
    opening->setActiveTutorial = [ui](bool active) {
        if (ui) ui->SetActiveTutorial(active);
    };

    stage->shooter = shooter;
    stage->ballisticLine = line;
    stage->splashEffTransformUpdater = splashUpdater;
    stage->canAttackObjectFactory = attackables;
    stage->enemyFactory = enemies;
    stage->stageSwitcher = switcher;
    stage->cameras = {camera};
    stage->EventOpening = opening;
}

}  // namespace content
