// Drawing cost on the software renderer (what headless screenshots and tests
// use): the render sample, and a stage's worth of water drops and blocks.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawFrame.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Texture.h"
#include "samples/RenderSample.h"

using namespace engine;

namespace {

// Members initialise in declaration order, so the surface must stay declared above the renderer
// that draws into it. The destructor goes the other way, because the renderer needs the surface's
// pixels until it is gone.
struct Target {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        // Must come before SDL_DestroyRenderer, which frees the renderer's remaining textures
        // itself and would leave handles kept elsewhere dangling.
        Texture::ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The scene is built once, outside the loop, so only DrawFrame is timed.
void BM_DrawRenderSample(benchmark::State& state) {
    Scene scene("bench");
    BuildRenderSample(scene);
    Target t;
    for (auto _ : state) DrawFrame(t.renderer, scene);
}
BENCHMARK(BM_DrawRenderSample)->Unit(benchmark::kMillisecond);

// n drops of one shared material over a map of 12 x 16 outlined blocks.
void BM_DrawDrops(benchmark::State& state) {
    Scene scene("bench");
    Node* cam = scene.CreateRoot("Camera");
    cam->SetLocalPosition({6, 8, -10});
    cam->AddComponent<Camera>()->orthographicSize = 9;
    Node* world = scene.CreateRoot("World");
    auto dirt = Material::Create(ColorFromHex(0xd7a05b));
    // y takes 0, 3, 6, 9, 12 and 15, so six rows of 12 make 72 blocks.
    for (int y = 0; y < 16; y += 3)
        for (int x = 0; x < 12; ++x) {
            Node* b = world->CreateChild("Block");
            b->SetLocalPosition({float(x), float(y), 0});
            auto* s = b->AddComponent<ShapeRenderer>();
            s->SetSharedMaterial(dirt);
            s->SetRoundedRect({0.98f, 0.98f}, 0.16f).SetOutline(0.06f, ColorFromHex(0x8d5a2b));
        }
    auto water = Material::Create(ColorFromHex(0x29b6f6));
    // The fixed seed repeats the same scatter on each run, which keeps timings comparable.
    Random random(1);
    for (int i = 0; i < state.range(0); ++i) {
        Node* d = world->CreateChild("Drop");
        // At z -0.1 the drops lie between the camera at z -10 and the blocks at z 0.
        d->SetLocalPosition({random.Range(0.0f, 12.0f), random.Range(0.0f, 16.0f), -0.1f});
        auto* s = d->AddComponent<ShapeRenderer>();
        s->SetSharedMaterial(water);
        s->SetCircle(0.1f);
    }
    Target t;
    for (auto _ : state) DrawFrame(t.renderer, scene);
    // An item is one drop, though the time per item also carries the 72 blocks.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawDrops)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_SimulateParticles(benchmark::State& state) {
    Scene scene("bench");
    auto* ps = scene.CreateRoot("Effect")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->maxParticles = 100000;
    ps->startLifetime = 1e30f;  // the benchmark runs for many simulated hours
    ps->gravityModifier = 1;
    ps->Emit(int(state.range(0)));
    // After SkipWithError the loop below runs no iterations, so a wrong count yields an error
    // instead of a misleading time.
    if (ps->ParticleCount() != state.range(0)) state.SkipWithError("particles were not emitted");
    for (auto _ : state) ps->Simulate(1.0f / 60.0f);
    // Items processed assumes the emitted number throughout; this counter shows whether it
    // survived the run.
    state.counters["alive"] = double(ps->ParticleCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SimulateParticles)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Stays outside the unnamed namespace because it defines the program's main.
BENCHMARK_MAIN();
