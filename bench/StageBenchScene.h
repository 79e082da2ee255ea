#pragma once
// A real stage for the benchmarks: the whole game booted headless in-process
// straight into one map (as `--stage N` does), played until the stage is in
// its Game state, then filled with water from the gun itself (BulletShooter::
// Shoot, so every drop is a clone of the gun's drop template) until the
// wanted number of drops is alive.
//
// The map is chosen by name, so the benchmark follows the workbook when the
// maps are redesigned. Frames after the fill are the caller's: Frame() runs
// one as the app does, with the fixed steps handed to `fixedStep` so that a
// benchmark can time exactly those.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/scenes/MainScene.h"
#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/web/WebService.h"
#include "game/data/SettingHost.h"
#include "game/data/StageDefList.h"
#include "game/gun/BulletShooter.h"
#include "game/stage/LayerStage.h"
#include "game/stage/map/MapManager.h"

namespace bench {

class StageBenchScene {
  public:
    // The heaviest of the bundled maps by body count (six ragdolls, a big
    // fire and poison; see the bench files for the count).
    static constexpr const char* kHeaviestMap = "MA014";
    // Drops a shot leaves per fixed step while filling: a gun held open
    // several times faster than the stage's 2 a step, so the water is still
    // moving when the timing starts instead of lying in a settled pool.
    static constexpr int kDropsPerStep = 12;

    ~StageBenchScene() {
        if (app_) app_->Finish();
        std::error_code ec;
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
    }

    // False, with a message, when the map is not in the catalogue or the
    // stage never gets to play. afterStep runs after each fixed step of the
    // fill (a raw copy of the world follows it there).
    bool Build(const std::string& mapName, int drops, std::string& error,
               const std::function<void()>& afterStep = {}) {
        engine::Log::SetConsoleEnabled(false);
        static const bool registered = [] {
            content::RegisterScenes();
            game::SettingHost::AddCommandLineOptions();
            game::LayerStage::AddCommandLineOptions();
            return true;
        }();
        (void)registered;
        int index = -1;
        for (int i = 0; i < game::StageDefList::GetStageNum() && index < 0; ++i)
            if (game::StageDefList::GetStageMapName(i) == mapName) index = i;
        if (index < 0) {
            error = "no stage plays map " + mapName;
            return false;
        }
        stageIndex_ = index;
        dataDir_ = (std::filesystem::temp_directory_path() /
                    ("hoseplay-bench-" + std::to_string(getpid()) + "-" + mapName))
                       .string();
        engine::ParseResult parsed = engine::CommandLine::Parse(
            {"--headless", "--stage", std::to_string(index), "--data-dir", dataDir_});
        if (!parsed.ok) {
            error = parsed.error;
            return false;
        }
        app_ = std::make_unique<engine::App>(parsed.options, content::kMainScene);
        if (!app_->Start(error)) return false;

        engine::Scene* scene = engine::SceneManager::Current();
        engine::Node* layer = scene ? scene->Find("App/LayerStage") : nullptr;
        stage_ = layer ? layer->GetComponent<game::LayerStage>() : nullptr;
        if (!stage_) {
            error = "the main scene has no App/LayerStage";
            return false;
        }
        for (int frame = 0; frame < 1200 && State() != game::LayerStage::eState::Game; ++frame)
            app_->Frame();
        if (State() != game::LayerStage::eState::Game) {
            error = "stage " + mapName + " never got to play";
            return false;
        }
        shooter_ = stage_->shooter.Get();
        game::MapManager* map = stage_->GetMapManager();
        if (!shooter_ || !map) {
            error = "the stage has no gun or no map";
            return false;
        }
        // Aim over the middle of the map: the water arcs in, spreads over the
        // floor and piles up, with some spilling over the walls.
        const game::Rect& r = map->stageRect();
        aim_ = glm::vec3(r.center().x, r.yMax(), 0.0f);
        for (int frame = 0; frame < 4000 && LiveDrops() < drops; ++frame) {
            Frame(
                [this, drops] {
                    for (int i = 0; i < kDropsPerStep && LiveDrops() < drops; ++i) {
                        shooter_->SetLastTouchWorldPos(aim_);
                        shooter_->Shoot();
                    }
                },
                [this, &afterStep] {
                    Scene().FixedUpdate();
                    if (afterStep) afterStep();
                });
        }
        if (LiveDrops() < drops) {
            error = "only " + std::to_string(LiveDrops()) + " drops stay alive";
            return false;
        }
        if (State() != game::LayerStage::eState::Game) {
            error = "the stage ended while it filled";
            return false;
        }
        return true;
    }

    // One frame as engine::App::Frame runs it (1/60 s headless), except
    // that each fixed step is fixedStep's to run: between Time's
    // BeginFixedStep and EndFixedStep it must call the scene's FixedUpdate.
    void Frame(const std::function<void()>& beforeStep, const std::function<void()>& fixedStep) {
        engine::Time::BeginFrame(1.0 / 60.0);
        engine::Input::BeginFrame();
        engine::WebService::AwaitInFlight();
        engine::MainThread::RunPending();
        engine::Scene& scene = Scene();
        for (int steps = engine::Time::FixedStepsDue(); steps > 0; --steps) {
            if (beforeStep) beforeStep();
            engine::Time::BeginFixedStep();
            fixedStep();
            engine::Time::EndFixedStep();
        }
        scene.Update();
        scene.RunCoroutines();
        scene.LateUpdate();
        scene.EndFrame();
        engine::SceneManager::ApplyPendingLoad();
    }
    void Frame(const std::function<void()>& beforeStep = {}) {
        Frame(beforeStep, [this] { Scene().FixedUpdate(); });
    }

    engine::Scene& Scene() const { return *engine::SceneManager::Current(); }
    game::LayerStage::eState State() const { return stage_->CurrentState(); }
    int StageIndex() const { return stageIndex_; }
    int LiveDrops() const {
        int n = 0;
        for (const game::BulletData& b : shooter_->bullets)
            if (b.BodyObject) n++;
        return n;
    }

  private:
    std::unique_ptr<engine::App> app_;
    std::string dataDir_;
    int stageIndex_ = -1;
    game::LayerStage* stage_ = nullptr;
    game::BulletShooter* shooter_ = nullptr;
    glm::vec3 aim_{0.0f};
};

}  // namespace bench
