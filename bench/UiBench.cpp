// UI cost per frame: the layout pass, a raycast, and drawing the gallery on
// the software renderer (what headless screenshots use).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "content/samples/UiGallery.h"
#include "engine/app/Samples.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

// The gallery scene, loaded once, with its fade from black already over.
Scene& Gallery() {
    static Scene* scene = [] {
        Screen::SetSize(540, 960);
        content::RegisterUiGallerySample();
        SceneManager::LoadImmediately(Samples::SceneName("ui"));
        Scene* s = SceneManager::Current();
        if (Node* black = s->Find("BlackScreen/Canvas")) black->SetActive(false);
        return s;
    }();
    return *scene;
}

void BM_UiLayoutGallery(benchmark::State& state) {
    auto& events = Gallery().Service<EventSystem>();
    for (auto _ : state) events.UpdateLayout();
}
BENCHMARK(BM_UiLayoutGallery)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastGallery(benchmark::State& state) {
    auto& events = Gallery().Service<EventSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(events.RaycastAll({270, 480}));
}
BENCHMARK(BM_UiRaycastGallery)->Unit(benchmark::kMicrosecond);

void BM_UiDrawGallery(benchmark::State& state) {
    Scene& scene = Gallery();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) DrawCanvases(renderer, scene);
    Texture::ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_UiDrawGallery)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
