/*
 * Builds a playable stage in one constructor, from the shared data components down to the
 * opening's helicopter, and then drives it frame by frame. Tests steer it through public fields:
 * they set the answers the fakes give, call Press, Release or Hold for input, and read back what
 * was counted or recorded. Queued input reaches the scene only through Step, which feeds it and
 * then runs one frame. Because the constructor and destructor reset static engine state and the
 * data path, only one StageScene should be alive at a time.
 */
#pragma once
// A small stage for the stage loop's tests: the real LayerStage, StageData,
// StageSwitcher, MapManager, EventOpening and StageNameUI over a tiny
// workbook, with a water gun, an aim line and an enemy factory that only
// record what the loop asks of them (the loop reaches all three through
// handles). Frames run at 50 Hz, one physics step each, so a step is a frame.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/data/CharList.h"
#include "game/data/GameData.h"
#include "game/data/PointData.h"
#include "game/data/SettingOnlineData.h"
#include "game/data/StageData.h"
#include "game/enemy/EnemyData.h"
#include "game/enemy/EnemyFactory.h"
#include "game/frame/GlobalObject.h"
#include "game/frame/ResourceManager.h"
#include "game/gun/AvatarSrc.h"
#include "game/gun/BallisticLine.h"
#include "game/gun/BulletShooter.h"
#include "game/lib/AnimCallbackEvent.h"
#include "game/sound/SoundBank.h"
#include "game/stage/EventOpening.h"
#include "game/stage/LayerStage.h"
#include "game/stage/StageSwitcher.h"
#include "game/stage/map/CanAttackObjectFactory.h"
#include "game/stage/map/MapManager.h"
#include "support/RunBinary.h"
#include "support/SceneFrame.h"

namespace stagetest {

// Stage index 0 plays "HA001" (2 shots of water), 9 "BONUS01" (3 shots);
// "HA002" is there for switching by name. The crates ("箱") are the maps'
// only moving bodies.
inline const char* kWorkbook = R"({"data_list": [
  {"name": "HA001", "data": ["1,,,,,1", "1,箱,,敵N1,,1", "1,S,,1,,1", "1,1,1,1,1,1"]},
  {"name": "HA002", "data": ["1,,,1", "1,S,敵N1,1", "1,1,1,1"]},
  {"name": "BONUS01", "data": ["1,,,,1", "1,S,箱,,1", "1,1,1,1,1"]},
  {"name": "BONUS04", "data": ["1,,,1", "1,S,,1", "1,1,1,1"]}
]})";

// Shoot() counts and changes nothing else: a test that needs drops in flight clears `stopped`
// itself, and sets `v0` for the launch velocity it wants reported. dropsLive keeps only the last
// value passed in.
class FakeShooter : public game::BulletShooter {
  public:
    void Shoot() override { ++shots; }
    glm::vec3 GetV0() const override { return v0; }
    bool IsStoppedAll() const override { return stopped; }
    void SetEnableCreatedBullet(bool isEnable) override { dropsLive = isEnable; }

    int shots = 0;
    glm::vec3 v0{0.0f};
    bool stopped = true;
    bool dropsLive = true;
};

// Ignores the shooter it is given, so `updates` tells how often the line was refreshed, not with
// what.
class FakeLine : public game::BallisticLine {
  public:
    void UpdateLine(const game::BulletShooter&) override { ++updates; }
    void SetVisible(bool visible) override { shown = visible; }
    int updates = 0;
    bool shown = false;
};

// The three answers are independent of each other and of the records added: setting `dead` to 3
// does not make IsAllDead() true, and Damage() kills nobody. A test sets each one the stage should
// see.
class FakeEnemies : public game::EnemyFactory {
  public:
    bool IsAllDead() const override { return allDead; }
    bool IsAllEndDeadEffect() const override { return effectsEnded; }
    int DeadCount() const override { return dead; }
    void Damage(game::EnemyAI* ai, int damage, game::EnemyDamageType) override {
        // Keeps the bare pointer without owning it, so compare it only while the enemy's record is
        // alive.
        damaged.push_back({ai, damage});
    }
    // Puts a record straight into the inherited list without spawning anything; a null is stored
    // as it is, which PienCountTest uses for an enemy that got away.
    void Add(std::shared_ptr<game::EnemyData> record) {
        canAttackObjects.push_back(std::move(record));
    }

    bool allDead = false;
    bool effectsEnded = false;
    int dead = 0;
    std::vector<std::pair<game::EnemyAI*, int>> damaged;
};

class StageScene {
  public:
    // The default size puts Step's fixed pointer position (540, 960) at the screen's centre; with
    // another size the pointer stays at that point and is no longer central.
    explicit StageScene(glm::ivec2 screen = {1080, 1920}) {
        engine::Time::Reset();
        engine::PhysicsLayers::Reset();
        engine::Mixer::OpenSilent();
        engine::Input::Reset();
        engine::Screen::SetSize(screen.x, screen.y);
        dataDir = testsupport::TempDir("stage");
        // Read before the switch on the next line, or the destructor would put back the temporary
        // directory instead of the earlier one. The switch comes before the data components are
        // added, so their files belong to this test's directory.
        savedDataDir = engine::Application::PersistentDataPath();
        engine::Application::SetPersistentDataPath(dataDir);

        engine::Node* core = scene.CreateRoot("SystemCore");
        core->AddComponent<game::GlobalObject>();
        auto* resources = core->AddComponent<game::ResourceManager>();
        // The record has to exist before GetRecord's result is used; giving it a ready asset
        // supplies the workbook from memory.
        resources->AddRecord("mapdata", "config");
        resources->GetRecord("mapdata", "config")->asset =
            std::make_shared<engine::TextAsset>(engine::TextAsset{"mapdata/mapdata", kWorkbook});
        gameData = core->AddComponent<game::GameData>();
        pointData = core->AddComponent<game::PointData>();
        core->AddComponent<game::SettingOnlineData>();
        chars = core->AddComponent<game::CharList>();
        // char_name has to stay equal to the name of the child created under CharSrc below.
        chars->Create(R"({"info_list": [{"uniq_key": "i9FsKAyQ", "cos_name": "basic",
                          "body_index": 0, "char_name": "char_splash", "comment": ""}]})");
        game::SoundBank::Install(*core);

        // The skin source: one skin whose first child carries the animator.
        engine::Node* charSrc = scene.CreateRoot("CharSrc");
        charSrc->AddComponent<game::GlobalObject>();
        charSrc->AddComponent<game::AvatarSrc>();
        auto avatarCtrl = std::make_shared<engine::AnimatorController>();
        // The flags are declared so that they can be set, but there are no transitions: the skin
        // stays in Idle whatever they hold.
        avatarCtrl->AddBool("landing");
        avatarCtrl->AddBool("lose");
        avatarCtrl->AddState(0, "Idle");
        charSrc->CreateChild("char_splash")
            ->CreateChild("Model")
            ->AddComponent<engine::Animator>(avatarCtrl);
        charSrc->SetActive(false);

        engine::Node* camNode = scene.CreateRoot("Main Camera");
        camNode->SetTag("MainCamera");
        camNode->SetPosition({0, 0, -10});
        camera = camNode->AddComponent<engine::Camera>();

        layer = scene.CreateRoot("LayerStage");
        layer->SetActive(false);  // wakes when play starts, as in the game
        layer->AddComponent<game::StageData>();
        stage = layer->AddComponent<game::LayerStage>();

        engine::Node* map = layer->CreateChild("Map");
        engine::Node* src = map->CreateChild("BlockSrc");
        // One empty node per template name is enough for the map to copy. The next line relies on
        // "BoxG" being among these names.
        for (const std::string& name : game::MapManager::TemplateNames()) src->CreateChild(name);
        src->FindChild("BoxG")->AddComponent<engine::Rigidbody>();
        map->CreateChild("BlockClone");
        mapManager = map->AddComponent<game::MapManager>();
        enemies = map->AddComponent<FakeEnemies>();
        attackables = map->AddComponent<game::CanAttackObjectFactory>();

        playerParent = layer->CreateChild("Player");
        shooter = layer->CreateChild("Shooter")->AddComponent<FakeShooter>();
        line = layer->CreateChild("AimLine")->AddComponent<FakeLine>();
        switcher = layer->CreateChild("StageSwitcher")->AddComponent<game::StageSwitcher>();
        // gameData is not assigned here; the test of saving sets it on the switcher itself.
        switcher->playerParent = playerParent;
        switcher->mapManager = mapManager;

        // The opening with a helicopter whose event 1 comes at 0.5 s and event 2 at 1 s.
        engine::Node* openingNode = layer->CreateChild("EventOpening");
        engine::Node* studio = openingNode->CreateChild("Studio");
        engine::Node* heli = studio->CreateChild("heli");
        heli->AddComponent<game::AnimCallbackEvent>();
        auto fly = std::make_shared<engine::AnimationClip>("Fly");
        // At 50 frames a second the events fall about 25 and 50 frames into the clip. "CallEvent"
        // is aimed at the AnimCallbackEvent on the same node.
        fly->AddEvent(0.5f, "CallEvent", 1).AddEvent(1.0f, "CallEvent", 2);
        auto heliCtrl = std::make_shared<engine::AnimatorController>();
        heliCtrl->AddState(0, "Fly", fly);
        heli->AddComponent<engine::Animator>(heliCtrl);
        ui = layer->CreateChild("UIController");
        ui->CreateChild("GameCanvas");
        opening = openingNode->AddComponent<game::EventOpening>();
        opening->uIController = ui;
        opening->layerStage = stage;
        opening->playerParent = playerParent;
        opening->mapManager = mapManager;
        // Logs every call in order, so a test can check the sequence and not just the last state.
        // The lambda holds `this`, so a StageScene must stay where it was built.
        opening->setActiveTutorial = [this](bool on) { tutorial.push_back(on); };

        stage->shooter = shooter;
        stage->ballisticLine = line;
        stage->canAttackObjectFactory = attackables;
        stage->enemyFactory = enemies;
        stage->stageSwitcher = switcher;
        stage->cameras = {camera};
        stage->EventOpening = opening;
        // Init() comes after all the handles are set and while the layer is still inactive;
        // activating it earlier would let the layer wake half wired.
        stage->Init();
        layer->SetActive(true);
    }
    // Time, Mixer and Screen are left alone, since the next StageScene sets them again.
    ~StageScene() {
        engine::Input::Reset();
        engine::PhysicsLayers::Reset();
        engine::Application::SetPersistentDataPath(savedDataDir);
    }

    // Frames of one physics step each (1/50 s).
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The order matters: open the input frame, feed the pointer, then run the scene, so
            // the event is seen in this very frame. Down goes before up, so both queued together
            // make a tap within one frame.
            engine::Input::BeginFrame();
            if (pendingDown) engine::Input::FeedPointerDown({540, 960});
            if (pendingUp) engine::Input::FeedPointerUp({540, 960});
            // Cleared in the first pass, so Press() and Step(5) feed a single down, and the
            // pointer stays down until a Release().
            pendingDown = pendingUp = false;
            testsupport::RunSceneFrame(scene, engine::Time::kDefaultFixedDeltaTime);
        }
    }
    // The pointer goes down (or up) in the next frame.
    void Press() { pendingDown = true; }
    void Release() { pendingUp = true; }
    // A press held for `frames` frames, released in the frame after.
    void Hold(int frames) {
        // Hold(3) runs four frames: down in the first, held through the third, up in the fourth.
        // Hold(0) runs one frame with both events, a tap.
        Press();
        Step(frames);
        Release();
        Step();
    }
    // Plays stage `index` and runs frames until play starts.
    void StartAndPlay(int index) {
        stage->StartGame(index);
        // Stops in either Game or WaitReady, and gives up after 400 frames (8 s) without failing,
        // so a test that depends on play should assert the state.
        for (int i = 0; i < 400 && stage->CurrentState() != game::LayerStage::eState::Game &&
                        stage->CurrentState() != game::LayerStage::eState::WaitReady;
             ++i)
            Step();
    }

    // Owns every node and component; the raw pointers below only borrow from it and end with it.
    engine::Scene scene{"stage-test"};
    std::string dataDir, savedDataDir;
    game::GameData* gameData = nullptr;
    game::PointData* pointData = nullptr;
    game::CharList* chars = nullptr;
    engine::Camera* camera = nullptr;
    engine::Node* layer = nullptr;
    engine::Node* playerParent = nullptr;
    engine::Node* ui = nullptr;
    game::LayerStage* stage = nullptr;
    game::MapManager* mapManager = nullptr;
    FakeEnemies* enemies = nullptr;
    game::CanAttackObjectFactory* attackables = nullptr;
    FakeShooter* shooter = nullptr;
    FakeLine* line = nullptr;
    game::StageSwitcher* switcher = nullptr;
    game::EventOpening* opening = nullptr;
    std::vector<bool> tutorial;

  private:
    bool pendingDown = false;
    bool pendingUp = false;
};

}  // namespace stagetest
