// Tree walks over a stage's worth of drops: the bare walk, the component
// lookup that walks, and a frame's Update when the tree changed since the last
// phase (drops spawned or destroyed), which rebuilds the phase list by walking.
// Argument: drops, each a node with a component and one child node.
//
//   taskset -c 2 build/bench/bench_NodeWalkBench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Ticker : Component {
    int ticks = 0;
    void Update() override { ticks++; }
};

Node* BuildDrops(Scene& scene, int drops) {
    scene.CreateRoot("Camera");
    Node* world = scene.CreateRoot("World");
    for (int i = 0; i < drops; ++i) {
        Node* d = world->CreateChild("Drop");
        d->AddComponent<Ticker>();
        d->CreateChild("Shine");
    }
    return world;
}

void BM_SceneWalk(benchmark::State& state) {
    Scene scene("bench");
    BuildDrops(scene, int(state.range(0)));
    for (auto _ : state) {
        int visited = 0;
        scene.Walk([&](Node&) {
            visited++;
            return true;
        });
        benchmark::DoNotOptimize(visited);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneWalk)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_GetComponentsInChildren(benchmark::State& state) {
    Scene scene("bench");
    Node* world = BuildDrops(scene, int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(world->GetComponentsInChildren<Ticker>());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GetComponentsInChildren)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_UpdateAfterTreeChange(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Time::Reset();
    Scene scene("bench");
    BuildDrops(scene, int(state.range(0)));
    scene.Update();  // every Start out of the way
    for (auto _ : state) {
        scene.TreeChanged();
        scene.Update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateAfterTreeChange)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
