// The stage's fixed step in the real game scene, beside the same bodies in
// raw Box2D. The game boots headless into the heaviest map (by body count:
// MA014, 91 bodies with its six ragdolls before any water), plays its opening
// and is filled with 900 drops from the gun; then every fixed step of the
// frames that follow is timed: the FixedUpdate phase of every component, the
// physics step with its pose sync and write-back, joint breaks and contact
// delivery, i.e. Scene::FixedUpdate as the frame loop calls it. The frames'
// Update, LateUpdate and destroys run between steps, untimed.
//
// The raw side is a copy of the engine's Box2D world (same shapes, poses,
// velocities, masses, materials, layers and joints) that follows it through
// the fill step by step, so that both come to the timing with the same
// history (a copy made in one go at the end steps a quarter faster: see
// RawBox2DCopy). It steps right after each engine step, so a busy machine
// slows both alike.
//
// After 10 untimed steps, 100 are timed (2 s of play: the pile still moves,
// and the water spilling over the walls is still falling, so all 900 drops
// are alive throughout).
//
// Counters: engine_median_ms and raw_median_ms per step, ratio = engine time /
// raw time over all the timed steps, engine_box2d_median_ms = Box2D's own
// timer for b2World::Step inside the engine's step (so engine_median_ms minus
// it is the engine's share outside Box2D; what Box2D spends in the engine's
// contact callbacks counts as Box2D), and the scene's figures at the start.
//
//   taskset -c 2 build/bench/bench_StageStepBench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <box2d/box2d.h>

#include "RawBox2DCopy.h"
#include "StageBenchScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDrops = 900;
constexpr int kWarmup = 10;
constexpr int kSteps = 100;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StageStepVsRaw(benchmark::State& state) {
    bench::StageBenchScene stage;
    bench::RawBox2DCopy raw;
    std::string error, copyError;
    // The copy follows the engine's world through the fill (see RawBox2DCopy).
    auto follow = [&] {
        engine::PhysicsWorld& source = stage.Scene().Service<engine::PhysicsWorld>();
        if (copyError.empty() && raw.Sync(source.Box2D(), copyError))
            raw.Step(engine::Time::FixedDeltaTime(), source.VelocityIterations(),
                     source.PositionIterations());
    };
    if (!stage.Build(bench::StageBenchScene::kHeaviestMap, kDrops, error, follow)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Scene& scene = stage.Scene();
    engine::PhysicsWorld& world = scene.Service<engine::PhysicsWorld>();
    if (!copyError.empty() || !raw.Sync(world.Box2D(), copyError)) {
        state.SkipWithError(copyError.c_str());
        return;
    }
    const int velocityIterations = world.VelocityIterations();
    const int positionIterations = world.PositionIterations();
    const float dt = engine::Time::FixedDeltaTime();

    state.counters["bodies"] = world.BodyCount();
    state.counters["joints"] = world.Box2D().GetJointCount();
    state.counters["drops"] = stage.LiveDrops();

    double engineSeconds = 0, rawSeconds = 0;
    std::vector<double> engineMs, rawMs, engineBox2DMs;
    // Runs frames until one fixed step has gone by, and the raw step after it.
    auto step = [&](bool timed) {
        bool stepped = false;
        while (!stepped) {
            stage.Frame({}, [&] {
                auto t0 = Clock::now();
                scene.FixedUpdate();
                auto t1 = Clock::now();
                raw.Step(dt, velocityIterations, positionIterations);
                auto t2 = Clock::now();
                stepped = true;
                if (!timed) return;
                double e = std::chrono::duration<double>(t1 - t0).count();
                double r = std::chrono::duration<double>(t2 - t1).count();
                engineSeconds += e;
                rawSeconds += r;
                engineMs.push_back(e * 1e3);
                rawMs.push_back(r * 1e3);
                engineBox2DMs.push_back(world.Box2D().GetProfile().step);
            });
        }
    };
    for (int i = 0; i < kWarmup; ++i) step(false);
    state.counters["contacts"] = world.ContactCount();
    for (auto _ : state) {
        const double before = engineSeconds + rawSeconds;
        step(true);
        state.SetIterationTime(engineSeconds + rawSeconds - before);
    }
    if (stage.State() != game::LayerStage::eState::Game)
        state.SkipWithError("the stage ended while it was timed");
    state.counters["drops_after"] = stage.LiveDrops();
    state.counters["engine_median_ms"] = Median(engineMs);
    state.counters["raw_median_ms"] = Median(rawMs);
    state.counters["engine_box2d_median_ms"] = Median(engineBox2DMs);
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0.0;
}

}  // namespace

BENCHMARK(BM_StageStepVsRaw)->Iterations(kSteps)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
