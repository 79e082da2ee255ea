// A bonus stage's fixed step at its busiest, beside the same bodies in raw
// Box2D. BONUS01 from the bundled workbook is built with the game's block,
// enemy and drop templates; then the stage holds every bonus enemy its two
// spawners release (eight, all alive and flying their routes) and a full
// shot of 100 drops in the air. The engine side is the stage's own fixed
// step: every component's FixedUpdate (the enemy factory driving the flyers,
// the map's gimmicks), the pose sync, Box2D, the write-back and the contact
// delivery. The raw side is RawBox2DCopy: it follows the
// engine's Box2D world through the warm-up (bodies, fixtures, masses, joints,
// the kinematic parts the game moves), places the flyers' roots where the
// game put them each step, and steps with the same iterations.
//
// Each Sync puts every copied body where its source is, and Box2D's
// SetTransform re-fits a body's broad-phase box to where it stands, without
// the look-ahead a body moved by Box2D gets in its box: right after the last
// Sync the copy's drops, fast as they are, would have boxes a third the size
// of their sources' and the copy would find a fifth fewer pairs. So both
// worlds then take a few steps on their own, untimed, which brings the copy's
// boxes and pairs level with the engine's (the counters contacts and
// raw_contacts give both at the start of the timing).
//
// Both are stepped side by side, step for step, so that a busy machine slows
// both alike; ratio = engine time / raw time over the timed steps, and
// engine_box2d_median_ms is Box2D's own timer for b2World::Step inside the
// engine's step (what it spends in the engine's contact callbacks included),
// so the rest of engine_median_ms is the engine's share outside Box2D.
//
//   taskset -c 2 build/bench/bench_BonusStepBench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "content/templates/Blocks.h"
#include "content/templates/Drop.h"
#include "content/templates/Enemies.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/BuiltinResources.h"
#include "game/data/StageData.h"
#include "game/enemy/EnemyData.h"
#include "game/enemy/EnemyFactory.h"
#include "game/gun/BulletShooter.h"
#include "game/stage/map/MapManager.h"

#include "RawBox2DCopy.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWarmup = 10;        // the shot leaves the gun meanwhile
constexpr int kDropsPerStep = 10;  // the shot's 100 drops within the warm-up
constexpr int kSettle = 4;         // after the last Sync, see above
constexpr int kSteps = 40;         // 0.8 s of the shot in the air

// The workbook the build packs from content/maps, as the game loads it.
std::string Workbook() {
    const auto workbook = engine::BuiltinResources::Load("mapdata/mapdata");
    return workbook ? workbook->text : std::string();
}

// BONUS01 with its enemies and a shot: the engine side.
struct BonusStage {
    engine::Scene scene{"bonus-bench"};
    engine::Node* map = nullptr;
    game::EnemyFactory* enemies = nullptr;
    game::BulletShooter* shooter = nullptr;

    BonusStage() {
        engine::Time::Reset();
        engine::PhysicsLayers::Reset();
        engine::Node* layer = scene.CreateRoot("LayerStage");
        auto* data = layer->AddComponent<game::StageData>();
        data->Setup(Workbook());
        map = layer->CreateChild("Map");
        engine::Node* src = map->CreateChild("BlockSrc");
        map->CreateChild("BlockClone");
        content::BuildBlockTemplates(src);
        content::BuildEnemyTemplates(src);
        auto* builder = map->AddComponent<game::MapManager>();
        enemies = map->AddComponent<game::EnemyFactory>();
        content::AssignEnemyResources(*enemies, src);
        builder->SetStageData(data);
        enemies->SetStageData(data);
        // As the bundled settings give BONUS01.
        builder->SetBonusStageInfo(2.5f, 5.0f, 4);
        data->CreateBlockFromnCSV("BONUS01");
        builder->CreateMap();
        enemies->ReadForNewStage();
        // Every flyer the spawners release, spread along the first half of
        // the two routes, so that none has arrived (and left) by the end.
        for (float y : {6.0f, 4.0f})
            for (float x : {1.0f, 2.0f, 3.0f, 4.0f})
                enemies->CreateBonusEnemy({x, y, 0}, {9, y, 0});

        engine::Node* gun = layer->CreateChild("Shooter");
        engine::Node* dropSrc = gun->CreateChild("DropSrc");
        dropSrc->SetActive(false);
        shooter = gun->AddComponent<game::BulletShooter>();
        shooter->rawBullet = content::BuildDropTemplate(dropSrc);
        shooter->bulletParent = gun->CreateChild("Bullets");
        shooter->EnableAutoShoot = false;
        shooter->EnableInputUpdate = false;
        shooter->bulletBounce = 0.15f;
        engine::Node* muzzle = layer->CreateChild("Muzzle");
        muzzle->SetPosition({1.0f, 3.2f, 0});
        shooter->startObject = muzzle;
        shooter->SetLastTouchWorldPos({5.0f, 7.0f, 0});
    }

    // One fixed step. The shot leaves faster than the stage loop fires one
    // (2 a step), so that all of it is in the air, and in both worlds,
    // before the timing starts.
    void Step() {
        engine::Time::BeginFixedStep();
        for (int i = 0; i < kDropsPerStep && shots < 100; ++i, ++shots) shooter->Shoot();
        scene.FixedUpdate();
        engine::Time::EndFixedStep();
    }
    int shots = 0;
};

void BM_BonusStepVsRaw(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    BonusStage stage;
    engine::PhysicsWorld& world = stage.scene.Service<engine::PhysicsWorld>();
    const int velocityIterations = world.VelocityIterations();
    const int positionIterations = world.PositionIterations();
    const float dt = engine::Time::FixedDeltaTime();
    // The copy follows the engine's world through the warm-up, so both come
    // to the timing with the same history (see RawBox2DCopy).
    bench::RawBox2DCopy raw;
    // The game places each flyer's root on its route every step.
    std::vector<const b2Body*> placed;
    for (const auto& record : stage.enemies->Enemies())
        if (record && record->ai)
            if (engine::Rigidbody* root = record->ai->bodyRigidBody.Get())
                if (root->GetB2Body()) placed.push_back(root->GetB2Body());
    raw.SetPlaced(placed);
    std::string copyError;
    for (int i = 0; i < kWarmup; ++i) {
        stage.Step();
        if (!raw.Sync(world.Box2D(), copyError)) {
            state.SkipWithError(copyError.c_str());
            return;
        }
        raw.Step(dt, velocityIterations, positionIterations);
    }
    if (!raw.Sync(world.Box2D(), copyError)) {
        state.SkipWithError(copyError.c_str());
        return;
    }
    for (int i = 0; i < kSettle; ++i) {
        stage.Step();
        raw.Step(dt, velocityIterations, positionIterations);
    }
    state.counters["contacts"] = world.Box2D().GetContactCount();
    state.counters["raw_contacts"] = raw.World().GetContactCount();
    std::vector<double> engineMs, rawMs, engineBox2DMs;
    double engineSum = 0, rawSum = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        stage.Step();
        auto t1 = Clock::now();
        raw.Step(dt, velocityIterations, positionIterations);
        auto t2 = Clock::now();
        const double e = std::chrono::duration<double>(t1 - t0).count();
        const double r = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(e + r);
        engineMs.push_back(e * 1e3);
        engineBox2DMs.push_back(world.Box2D().GetProfile().step);
        rawMs.push_back(r * 1e3);
        engineSum += e;
        rawSum += r;
    }
    std::sort(engineMs.begin(), engineMs.end());
    std::sort(rawMs.begin(), rawMs.end());
    std::sort(engineBox2DMs.begin(), engineBox2DMs.end());
    int alive = 0;
    for (const auto& record : stage.enemies->Enemies())
        if (record && record->ai && !record->ai->isDead()) ++alive;
    state.counters["engine_median_ms"] = engineMs[engineMs.size() / 2];
    state.counters["raw_median_ms"] = rawMs[rawMs.size() / 2];
    state.counters["engine_box2d_median_ms"] = engineBox2DMs[engineBox2DMs.size() / 2];
    state.counters["ratio"] = engineSum / rawSum;
    state.counters["bodies"] = world.BodyCount();
    state.counters["raw_bodies"] = raw.World().GetBodyCount();
    state.counters["enemies_alive"] = alive;
    state.counters["drops"] = double(stage.shooter->ValidBullets().size());
}

}  // namespace

BENCHMARK(BM_BonusStepVsRaw)->Iterations(kSteps)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
