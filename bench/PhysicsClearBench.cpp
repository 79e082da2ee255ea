// Clearing the water: the physics sample's drops, settled into a pile in the
// cup, all destroyed at once, beside the same bodies destroyed in raw Box2D.
// Arguments: drops (a stage clears about 900, a bonus stage about 2,500), and
// how the engine destroys them: 0 each drop's node immediately, in the order
// they were made (the water gun's clear), 1 the node that holds them all (a
// stage torn down). The two differ by the scene tree's own cost of taking
// one child at a time out of a long list of siblings.
//
// Each iteration builds both worlds untimed and steps them until the drops
// touch, so that destroying ends contacts as it does in play. Timed: the
// clear, then the next step (where the engine tells the side that is left
// that the contacts ended) on each side. Counters: engine_ms and raw_ms are
// medians over the iterations, ratio = engine time / raw time over them all.
//
//   taskset -c 2 build/bench/bench_PhysicsClearBench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "samples/PhysicsSample.h"
#include "samples/RawPhysicsSample.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSettleSteps = 12;  // the loose block falls into contact

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void BM_ClearDropsEngineVsRaw(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    auto layout =
        engine::samples::MakePhysicsSampleLayout({.circles = int(state.range(0)), .ragdolls = 6});
    const bool byGroup = state.range(1) == 1;
    std::vector<size_t> drops;
    for (size_t i = 0; i < layout.bodies.size(); ++i)
        if (layout.bodies[i].group == "Drops") drops.push_back(i);

    std::vector<double> engineMs, rawMs;
    double engineSum = 0, rawSum = 0;
    for (auto _ : state) {
        engine::Time::Reset();
        engine::Scene scene("bench");
        std::vector<engine::Node*> nodes = engine::samples::BuildPhysicsSample(scene, layout);
        engine::samples::AddSampleRenderers(layout, nodes);
        engine::samples::AddSampleListeners(layout, nodes);
        engine::samples::RawPhysicsSample raw(layout);
        auto engineStep = [&] {
            engine::Time::BeginFixedStep();
            scene.FixedUpdate();
            engine::Time::EndFixedStep();
            scene.EndFrame();
        };
        for (int i = 0; i < kSettleSteps; ++i) {
            engineStep();
            raw.Step();
        }

        auto t0 = Clock::now();
        if (byGroup)
            engine::DestroyImmediate(scene.FindRoot("Drops"));
        else
            for (size_t i : drops) engine::DestroyImmediate(nodes[i]);
        scene.EndFrame();
        engineStep();
        auto t1 = Clock::now();
        for (size_t i : drops) raw.world->DestroyBody(raw.bodies[i]);
        raw.Step();
        auto t2 = Clock::now();

        double e = Seconds(t0, t1), r = Seconds(t1, t2);
        state.SetIterationTime(e + r);
        engineMs.push_back(e * 1e3);
        rawMs.push_back(r * 1e3);
        engineSum += e;
        rawSum += r;
    }
    std::sort(engineMs.begin(), engineMs.end());
    std::sort(rawMs.begin(), rawMs.end());
    state.counters["engine_ms"] = engineMs[engineMs.size() / 2];
    state.counters["raw_ms"] = rawMs[rawMs.size() / 2];
    state.counters["ratio"] = engineSum / rawSum;
    state.counters["drops"] = double(drops.size());
}

}  // namespace

BENCHMARK(BM_ClearDropsEngineVsRaw)
    ->ArgsProduct({{900, 2500, 8000}, {0, 1}})
    ->ArgNames({"drops", "group"})
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
