// GeometryCapture: what a frame hands SDL, batch by batch, is enough to draw
// the same picture again; captures don't nest and stop with their object.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <SDL.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawFrame.h"
#include "engine/render/GeometryCapture.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Draws one small scene through DrawFrame into a 64 by 64 software surface while GeometryCapture
// records the batches. One test then feeds the batches back through plain SDL calls and compares
// the pixels; the other compares batch counts to see which capture object receives them.
// BuildScene supplies the same content to both, and Target holds the surface, its renderer and the
// read-back.
constexpr int kSize = 64;

struct Target {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // The order matters: Texture lets go of what it holds for this renderer while the renderer
    // still exists, and the surface goes last because the software renderer draws into it.
    ~Target() {
        Texture::ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Copies the surface as one run of 32-bit values, which works because a row is 64 * 4 = 256
    // bytes with no padding. SDL queues draw calls, so flush the renderer first.
    std::vector<Uint32> Pixels() const {
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return std::vector<Uint32>(p, p + kSize * kSize);
    }
};

// Opaque fills, outline bands and blended rims and a translucent disc, so
// the frame switches blend modes between batches.
void BuildScene(Scene& scene) {
    Node* cam = scene.CreateRoot("Camera");
    cam->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 3;
    // The clear is no geometry: black, as the replay's.
    camera->backgroundColor = Color(0, 0, 0, 1);
    // The rectangles are 1.2 wide but stand 1 apart, so neighbours overlap and the picture depends
    // on the order they are drawn in.
    for (int i = 0; i < 3; ++i) {
        Node* n = scene.CreateRoot("Shape");
        n->SetLocalPosition({float(i) - 1.0f, 0.3f * float(i), -0.1f * float(i)});
        auto* s = n->AddComponent<ShapeRenderer>();
        s->SetRoundedRect({1.2f, 0.8f}, 0.2f).SetOutline(0.1f, Color(0.1f, 0.2f, 0.6f, 1.0f));
        s->SetColor(Color(0.9f, 0.5f - 0.1f * float(i), 0.2f, 1.0f));
    }
    // At z = -1 the half-transparent disc is nearer the camera than the shapes, so its pixels
    // depend on what was drawn beneath it.
    Node* glass = scene.CreateRoot("Glass");
    glass->SetLocalPosition({0, -0.5f, -1});
    auto* g = glass->AddComponent<ShapeRenderer>();
    g->SetCircle(0.9f);
    g->SetColor(Color(0.3f, 0.9f, 0.9f, 0.5f));
}

TEST(GeometryCaptureTest, ReplayingTheCapturedBatchesDrawsTheSamePicture) {
    Scene scene("capture");
    BuildScene(scene);
    Target t;
    std::vector<GeometryBatch> batches;
    {
        GeometryCapture capture;
        DrawFrame(t.renderer, scene);
        SDL_RenderFlush(t.renderer);
        // Kept in a vector outside the block, so the batches outlive the capture and the replay
        // runs with no capture active.
        batches = capture.Batches();
        EXPECT_GT(capture.TriangleCount(), 0);
    }
    ASSERT_GT(batches.size(), 1u);
    bool blended = false, opaque = false;
    for (const GeometryBatch& b : batches) {
        blended |= b.blendMode == SDL_BLENDMODE_BLEND;
        opaque |= b.blendMode == SDL_BLENDMODE_NONE;
    }
    EXPECT_TRUE(blended && opaque) << "the scene should switch blend modes";
    const std::vector<Uint32> frame = t.Pixels();

    // Wiping the first picture is what gives the comparison meaning: without it, a replay that
    // drew nothing would still match.
    SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 0xff);
    SDL_RenderClear(t.renderer);
    for (const GeometryBatch& b : batches) {
        // The batches mix blended and opaque modes, so the mode has to be set again for each one.
        SDL_SetRenderDrawBlendMode(t.renderer, b.blendMode);
        SDL_RenderGeometry(t.renderer, b.texture, b.vertices.data(), int(b.vertices.size()),
                           b.indices.data(), int(b.indices.size()));
    }
    SDL_RenderFlush(t.renderer);
    EXPECT_EQ(t.Pixels(), frame);
}

TEST(GeometryCaptureTest, CapturesDoNotNestAndStopWithTheirObject) {
    Scene scene("capture");
    BuildScene(scene);
    Target t;
    size_t once = 0;
    {
        GeometryCapture outer;
        // Created while outer is still alive, so it receives nothing and outer gets the whole
        // frame.
        GeometryCapture inner;
        DrawFrame(t.renderer, scene);
        once = outer.Batches().size();
        EXPECT_GT(once, 0u);
        EXPECT_TRUE(inner.Batches().empty());
    }
    DrawFrame(t.renderer, scene);  // nobody captures
    GeometryCapture next;
    DrawFrame(t.renderer, scene);
    // An equal count shows that the uncaptured frame before it left nothing behind and that a new
    // capture works once the earlier ones are gone.
    EXPECT_EQ(next.Batches().size(), once);
}

}  // namespace
