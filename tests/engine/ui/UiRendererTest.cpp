// The "ui" draw pass on SDL's software renderer: what lands in which pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRenderer.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class UiRendererTest : public ::testing::Test {
  protected:
    static constexpr int kW = 216, kH = 384;  // a fifth of the reference
    testsupport::UiTestEnvironment env{kW, kH};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Scene* scene = new Scene("draw");

    ~UiRendererTest() override {
        delete scene;
        Texture::ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        DrawCanvases(renderer, *scene);
        SDL_RenderFlush(renderer);
    }
    // Pixel at (x, y) from the top-left, as SDL stores it.
    SDL_Color At(int x, int y) {
        auto* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace

TEST_F(UiRendererTest, CanvasesDrawInSortingOrderWithGroupAlpha) {
    ASSERT_TRUE(renderer);
    Node* front = UiFactory::CreateCanvas(*scene, "Front", 1);
    Node* back = UiFactory::CreateCanvas(*scene, "Back", 0);
    UiFactory::CreateImage(back, "Red", Color(1, 0, 0));
    // Green over the top half of the screen, in the front canvas.
    Image* green = UiFactory::CreateImage(front, "Green", Color(0, 1, 0));
    green->GetRectTransform()->anchorMin = {0, 0.5f};
    Draw();
    EXPECT_EQ(At(10, 10).g, 255);  // top: green
    EXPECT_EQ(At(10, 10).r, 0);
    EXPECT_EQ(At(10, kH - 10).r, 255);  // bottom: red

    front->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Draw();
    EXPECT_NEAR(At(10, 10).g, 128, 2);
    EXPECT_NEAR(At(10, 10).r, 127, 2);
}

TEST_F(UiRendererTest, RoundedCornersLeaveTheCornerPixelEmpty) {
    Node* canvas = UiFactory::CreateCanvas(*scene, "Canvas");
    Image* card =
        UiFactory::CreateImage(canvas, "Card", Color(1, 1, 1), 100.0f);  // 20 px at this scale
    card->GetRectTransform()->Place({0.5f, 0.5f}, {0, 0}, {800, 800});   // 160 x 160 px, centred
    Draw();
    const int left = (kW - 160) / 2, top = (kH - 160) / 2;
    EXPECT_EQ(At(left + 1, top + 1).r, 0) << "outside the round corner";
    EXPECT_EQ(At(left + 80, top + 80).r, 255) << "centre";
    EXPECT_EQ(At(left + 80, top + 1).r, 255) << "straight top edge";
}

TEST_F(UiRendererTest, RawImageRepeatsItsTextureAlongTheUvRect) {
    Node* canvas = UiFactory::CreateCanvas(*scene, "Canvas");
    // 8 x 8: white on top, blue below. (SDL's software triangles mis-sample
    // textures of one or two pixels, so the test picture is a little larger.)
    std::vector<unsigned char> px(8 * 8 * 4, 255);
    for (int i = 4 * 8 * 4; i < 8 * 8 * 4; i += 4) px[size_t(i)] = px[size_t(i + 1)] = 0;
    auto* raw = UiFactory::CreateRect(canvas, "Scale")->GetNode()->AddComponent<RawImage>();
    raw->texture = Texture::FromRGBA(8, 8, px.data());
    raw->texture->filterMode = FilterMode::Point;
    raw->SetUvRect(0, 0, 1, 4);  // four repeats from bottom to top
    Draw();
    // Each repeat is kH / 4 = 96 px: white in its upper half, blue in its lower.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(At(5, 96 * k + 20).g, 255) << "repeat " << k;
        EXPECT_EQ(At(5, 96 * k + 70).g, 0) << "repeat " << k;
        EXPECT_EQ(At(5, 96 * k + 70).b, 255) << "repeat " << k;
    }
}

TEST_F(UiRendererTest, TextDrawsInItsColour) {
    Node* canvas = UiFactory::CreateCanvas(*scene, "Canvas");
    Text* text = UiFactory::CreateText(canvas, "Label", "■■■ 日本", 200, Color(1, 1, 0));
    (void)text;
    Draw();
    int yellow = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            SDL_Color c = At(x, y);
            if (c.r > 200 && c.g > 200 && c.b < 60) ++yellow;
        }
    EXPECT_GT(yellow, 400);
}
