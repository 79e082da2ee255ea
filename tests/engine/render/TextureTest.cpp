// Textures made in code and loaded from PNG files, and PNG saving.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "support/RunBinary.h"

using namespace engine;

// Sets and reads pixels on a texture made in code, then writes an SDL surface to a PNG and loads
// it back to compare size, colour and row order. The second test feeds in missing, broken and
// badly sized input and expects null or false.
TEST(RenderTextureTest, PixelsInCodeAndThroughAPngFile) {
    auto t = Texture::Create(3, 2, Color(0, 0, 1, 1));
    ASSERT_TRUE(t);
    t->SetPixel(2, 0, Color(1, 0.5f, 0, 0.5f));
    t->SetPixel(9, 9, Color::White());  // outside: ignored
    EXPECT_EQ(t->GetPixel(0, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(t->GetPixel(-1, 0), Color::Clear());

    // Through a PNG: row 0 is the top row in both.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32));
    auto* px = static_cast<Uint8*>(s->pixels);
    const Uint8 topRight[4] = {255, 128, 0, 128};
    // Pixel x = 2 of row 0 starts 2 * 4 bytes in. RGBA32 means the bytes lie in the order R, G, B,
    // A on every platform, so they can be copied straight in.
    std::memcpy(px + 2 * 4, topRight, 4);
    std::string dir = testsupport::TempDir("texture");
    ASSERT_TRUE(SavePNG(s.get(), dir + "/t.png"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/t.png.tmp"));
    auto loaded = Texture::Load(dir + "/t.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Height(), 2);
    Color c = loaded->GetPixel(2, 0);
    EXPECT_NEAR(c.r, 1.0f, 1e-3f);
    // 128 / 255 is 0.50196, and the tolerance is tight enough to tell it from 0.5.
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-3f);
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-3f);
    // SDL creates the surface zero-filled, so a pixel that was not written comes back fully
    // transparent.
    EXPECT_EQ(loaded->GetPixel(0, 1), Color::Clear());
}

TEST(RenderTextureTest, BadFilesAndSizesGiveNullAndALogLine) {
    std::string dir = testsupport::TempDir("texture-bad");
    testsupport::WriteFile(dir + "/junk.png", "not a picture at all");
    Log::ResetCounts();
    EXPECT_EQ(Texture::Load(dir + "/missing.png"), nullptr);
    EXPECT_EQ(Texture::Load(dir + "/junk.png"), nullptr);
    EXPECT_EQ(Texture::Create(0, 4), nullptr);
    EXPECT_EQ(Texture::FromRGBA(-1, 1, nullptr), nullptr);
    // One error for each of the four calls above. The count is global, hence the reset before
    // them, and it is read before the SavePNG calls so that they cannot affect it.
    EXPECT_EQ(Log::ErrorCount(), 4);
    EXPECT_FALSE(SavePNG(nullptr, dir + "/none.png"));
    std::string error;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32));
    EXPECT_FALSE(SavePNG(s.get(), dir + "/no/such/folder/x.png", &error));
    EXPECT_FALSE(error.empty());
}
