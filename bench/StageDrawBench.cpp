// Drawing the stage's heaviest frame as headless runs draw it: the game's
// scene (see StageBenchScene: the heaviest map, MA014, with 900 drops from
// the gun) at 540 x 960 on SDL's software renderer over a surface, as the
// headless backend does for screenshots, beside the same triangles drawn by
// SDL alone.
//
// The engine's frame is DrawFrame (every camera's renderers gathered, culled,
// sorted and turned into triangles, batched by texture and blend mode, then
// the UI pass) and the flush. The frame's triangles are captured once
// (GeometryCapture) and then drawn in one SDL_RenderGeometry call after a
// clear: all of them, in the engine's order, untextured and blended, which
// gives the same picture for everything untextured (an opaque triangle
// blended is the triangle itself). Each iteration draws the same frame both
// ways, one after the other, so a busy machine slows both alike.
//
// Counters: engine_median_ms and one_call_median_ms per frame, ratio =
// engine time / one-call time over all iterations; replay_median_ms draws
// the captured batches again exactly as the engine sent them (same calls,
// textures and blend modes, nothing else), so engine minus replay is the
// engine's own work and replay minus one call what its batches cost SDL;
// and the frame's triangles, batches and textured triangles, and the pixels
// (of 540 x 960) where the one call's picture differs from the engine's.
//
//   taskset -c 2 build/bench/bench_StageDrawBench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include <SDL.h>

#include "StageBenchScene.h"
#include "engine/render/DrawFrame.h"
#include "engine/render/GeometryCapture.h"
#include "engine/render/Texture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDrops = 900;
constexpr int kFrames = 30;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct SoftwareTarget {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~SoftwareTarget() {
        if (renderer) {
            engine::Texture::ReleaseRenderer(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (surface) SDL_FreeSurface(surface);
    }
};

void Clear(SDL_Renderer* r) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0xff);
    SDL_RenderClear(r);
}

void BM_StageDrawVsOneCall(benchmark::State& state) {
    bench::StageBenchScene stage;
    std::string error;
    if (!stage.Build(bench::StageBenchScene::kHeaviestMap, kDrops, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SoftwareTarget target;
    if (!target.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Renderer* r = target.renderer;
    engine::Scene& scene = stage.Scene();

    // The first draw makes the textures (text, sprites); capture the second.
    engine::DrawFrame(r, scene);
    SDL_RenderFlush(r);
    std::vector<engine::GeometryBatch> batches;
    {
        engine::GeometryCapture capture;
        engine::DrawFrame(r, scene);
        SDL_RenderFlush(r);
        batches = capture.Batches();
    }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int textured = 0;
    for (const engine::GeometryBatch& b : batches) {
        const int base = int(vertices.size());
        vertices.insert(vertices.end(), b.vertices.begin(), b.vertices.end());
        for (int i : b.indices) indices.push_back(base + i);
        if (b.texture) textured += int(b.indices.size() / 3);
    }
    state.counters["triangles"] = double(indices.size() / 3);
    state.counters["batches"] = double(batches.size());
    state.counters["textured_triangles"] = textured;
    state.counters["drops"] = stage.LiveDrops();

    // The one call draws the engine's picture: count the pixels that differ.
    auto drawOneCall = [&] {
        Clear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, nullptr, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        SDL_RenderFlush(r);
    };
    auto pixels = [&] {
        const auto* p = static_cast<const Uint32*>(target.surface->pixels);
        return std::vector<Uint32>(p, p + target.surface->w * target.surface->h);
    };
    engine::DrawFrame(r, scene);
    SDL_RenderFlush(r);
    const std::vector<Uint32> engineFrame = pixels();
    drawOneCall();
    const std::vector<Uint32> oneCallFrame = pixels();
    int differing = 0;
    for (size_t i = 0; i < engineFrame.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            int a = int(engineFrame[i] >> shift & 0xff), b = int(oneCallFrame[i] >> shift & 0xff);
            if (std::abs(a - b) > 2) {
                differing++;
                break;
            }
        }
    }
    state.counters["differing_pixels"] = differing;

    std::vector<double> engineMs, oneCallMs, replayMs;
    double engineSeconds = 0, oneCallSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine::DrawFrame(r, scene);
        SDL_RenderFlush(r);
        auto t1 = Clock::now();
        drawOneCall();
        auto t2 = Clock::now();
        // Untimed by the framework: the replay, for the counters only.
        Clear(r);
        for (const engine::GeometryBatch& b : batches) {
            if (b.texture)
                SDL_SetTextureBlendMode(b.texture, b.blendMode);
            else
                SDL_SetRenderDrawBlendMode(r, b.blendMode);
            SDL_RenderGeometry(r, b.texture, b.vertices.data(), int(b.vertices.size()),
                               b.indices.data(), int(b.indices.size()));
        }
        SDL_RenderFlush(r);
        auto t3 = Clock::now();
        double e = std::chrono::duration<double>(t1 - t0).count();
        double o = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(e + o);
        engineSeconds += e;
        oneCallSeconds += o;
        engineMs.push_back(e * 1e3);
        oneCallMs.push_back(o * 1e3);
        replayMs.push_back(std::chrono::duration<double>(t3 - t2).count() * 1e3);
    }
    state.counters["engine_median_ms"] = Median(engineMs);
    state.counters["one_call_median_ms"] = Median(oneCallMs);
    state.counters["replay_median_ms"] = Median(replayMs);
    state.counters["ratio"] = oneCallSeconds > 0 ? engineSeconds / oneCallSeconds : 0.0;
}

}  // namespace

BENCHMARK(BM_StageDrawVsOneCall)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
