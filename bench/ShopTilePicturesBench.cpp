// Start-up cost of the skin shop's tile pictures: every skin model rendered
// to a texture (and its silhouette) with the software renderer, as the shop's
// screen does once when the main scene is built.
#include <benchmark/benchmark.h>

#include "content/screens/ShopTilePictures.h"
#include "content/templates/Avatars.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

void BM_AllSkinTilePictures(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Scene scene("bench");
    engine::Node* src = content::BuildAvatarSource(scene.CreateRoot("Root"));
    const int pixels = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < src->ChildCount(); ++i) {
            content::SkinTilePicture p = content::RenderSkinTilePicture(*src->GetChild(i), pixels);
            benchmark::DoNotOptimize(p.picture);
        }
    }
    state.counters["skins"] = double(src->ChildCount());
}
BENCHMARK(BM_AllSkinTilePictures)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
