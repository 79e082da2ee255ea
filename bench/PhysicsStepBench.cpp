// The physics sample's fixed step through the engine (components' FixedUpdate,
// pose sync, Box2D, write-back, joint breaks, contact delivery) beside the same
// bodies stepped in raw Box2D. Arguments: circles poured into the cup; every
// run has 6 ragdolls, the box stack, the chain and the bomb. The engine's
// bodies are dressed as the game's are: a renderer on every one, a contact
// listener on a few (each ragdoll's torso and head, the crate).
//
// Each run builds its scene, settles 10 steps untimed, then times 300 steps
// (6 s of play: the pour, the chain break, the blast and the settling).
// Counters: median_ms and p90_ms are per-step figures over those steps;
// BM_EngineVsRaw steps both side by side and gives their ratio.
//
//   taskset -c 2 build/bench/bench_PhysicsStepBench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "samples/PhysicsSample.h"
#include "samples/RawPhysicsSample.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWarmup = 10;
constexpr int kSteps = 300;

void Figures(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
}

engine::samples::PhysicsSampleLayout Layout(const benchmark::State& state) {
    return engine::samples::MakePhysicsSampleLayout(
        {.circles = int(state.range(0)), .ragdolls = 6});
}

// The sample scene in the game's shape.
void BuildEngineSide(engine::Scene& scene, const engine::samples::PhysicsSampleLayout& layout) {
    std::vector<engine::Node*> nodes = engine::samples::BuildPhysicsSample(scene, layout);
    engine::samples::AddSampleRenderers(layout, nodes);
    engine::samples::AddSampleListeners(layout, nodes);
}

// worldOnly: just PhysicsWorld::FixedStep, without the scene's FixedUpdate
// walk over every component (to tell the two costs apart).
void EngineStep(benchmark::State& state, bool continuous, bool worldOnly = false) {
    engine::Log::SetConsoleEnabled(false);
    engine::Time::Reset();
    engine::Scene scene("bench");
    BuildEngineSide(scene, Layout(state));
    scene.Service<engine::PhysicsWorld>().SetContinuousPhysics(continuous);
    engine::PhysicsWorld& world = scene.Service<engine::PhysicsWorld>();
    auto step = [&] {
        engine::Time::BeginFixedStep();
        if (worldOnly)
            world.FixedStep(engine::Time::FixedDeltaTime());
        else
            scene.FixedUpdate();
        engine::Time::EndFixedStep();
    };
    for (int i = 0; i < kWarmup; ++i) step();
    std::vector<double> ms;
    ms.reserve(kSteps);
    for (auto _ : state) {
        auto t0 = Clock::now();
        step();
        double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1e3);
    }
    Figures(state, ms);
    state.counters["bodies"] = scene.Service<engine::PhysicsWorld>().BodyCount();
}

void RawStep(benchmark::State& state, bool continuous) {
    engine::samples::RawPhysicsSample raw(Layout(state));
    raw.world->SetContinuousPhysics(continuous);
    for (int i = 0; i < kWarmup; ++i) raw.Step();
    std::vector<double> ms;
    ms.reserve(kSteps);
    for (auto _ : state) {
        auto t0 = Clock::now();
        raw.Step();
        double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1e3);
    }
    Figures(state, ms);
    state.counters["bodies"] = raw.world->GetBodyCount();
}

// Both at once, step for step, so that a busy machine slows both alike:
// the figure to read for the engine's overhead. Reports each side's median
// and ratio = engine time / raw time over all the steps.
void BM_EngineVsRaw(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Time::Reset();
    engine::Scene scene("bench");
    BuildEngineSide(scene, Layout(state));
    engine::samples::RawPhysicsSample raw(Layout(state));
    auto engineStep = [&] {
        engine::Time::BeginFixedStep();
        scene.FixedUpdate();
        engine::Time::EndFixedStep();
    };
    for (int i = 0; i < kWarmup; ++i) {
        engineStep();
        raw.Step();
    }
    std::vector<double> engineMs, rawMs;
    double engineSum = 0, rawSum = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engineStep();
        auto t1 = Clock::now();
        raw.Step();
        auto t2 = Clock::now();
        double e = std::chrono::duration<double>(t1 - t0).count();
        double r = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(e + r);
        engineMs.push_back(e * 1e3);
        rawMs.push_back(r * 1e3);
        engineSum += e;
        rawSum += r;
    }
    std::sort(engineMs.begin(), engineMs.end());
    std::sort(rawMs.begin(), rawMs.end());
    state.counters["engine_median_ms"] = engineMs[engineMs.size() / 2];
    state.counters["raw_median_ms"] = rawMs[rawMs.size() / 2];
    state.counters["ratio"] = engineSum / rawSum;
}

void BM_EngineStep(benchmark::State& state) {
    EngineStep(state, false);
}
void BM_RawBox2DStep(benchmark::State& state) {
    RawStep(state, false);
}
void BM_PhysicsWorldOnlyStep(benchmark::State& state) {
    EngineStep(state, false, true);
}
void BM_EngineStepContinuous(benchmark::State& state) {
    EngineStep(state, true);
}
void BM_RawBox2DStepContinuous(benchmark::State& state) {
    RawStep(state, true);
}

}  // namespace

#define PHYSICS_BENCH(fn)                                                          \
    BENCHMARK(fn)->Arg(500)->Arg(2000)->Iterations(kSteps)->UseManualTime()->Unit( \
        benchmark::kMillisecond)

PHYSICS_BENCH(BM_EngineVsRaw);
PHYSICS_BENCH(BM_EngineStep);
PHYSICS_BENCH(BM_RawBox2DStep);
PHYSICS_BENCH(BM_PhysicsWorldOnlyStep);
PHYSICS_BENCH(BM_EngineStepContinuous);
PHYSICS_BENCH(BM_RawBox2DStepContinuous);

BENCHMARK_MAIN();
