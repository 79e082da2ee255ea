// What the game's generated sounds cost to make: each music piece, and every
// sound of the bank in one go (what an audible run pays over its first plays;
// a silent run pays nothing, clips being lazy).
#include <benchmark/benchmark.h>

#include "game/sound/SoundBank.h"

static void BM_MakeSound(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        engine::AudioClipRef clip = game::SoundBank::Make(name);
        benchmark::DoNotOptimize(clip->Samples().data());
    }
}
BENCHMARK_CAPTURE(BM_MakeSound, bgm_main, "bgm_main")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSound, bgm_bonus, "bgm_bonus")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSound, bgm_pien, "bgm_pien")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSound, se_explose, "se_explose")->Unit(benchmark::kMillisecond);

static void BM_MakeEverySound(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& name : game::SoundBank::Names())
            benchmark::DoNotOptimize(game::SoundBank::Make(name)->Samples().data());
}
BENCHMARK(BM_MakeEverySound)->Unit(benchmark::kMillisecond);

// Making the bank's clips without their samples: the start-up cost.
static void BM_LazyBank(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& name : game::SoundBank::Names())
            benchmark::DoNotOptimize(game::SoundBank::Make(name).get());
}
BENCHMARK(BM_LazyBank)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
