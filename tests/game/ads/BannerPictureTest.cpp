// Banner pictures from the cache: what decoding would cost is known from the
// header, and anything beyond the limits is never decoded.
#include "game/ads/BannerPicture.h"

#include <gtest/gtest.h>

#include "PngFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture.h"
#include "support/RunBinary.h"

using game::BannerPicture;

namespace {

// Checks the two steps between a cached file and a texture: PngSize reads the dimensions from raw
// bytes, and Load refuses a file by its length or stated size before decoding it. The bundled 1000
// x 200 picture is the valid sample, while PngHeader makes headers of arbitrary size without pixel
// data behind them.
const std::string kPicture =
    std::string(HOSEPLAY_SOURCE_DIR) + "/assets/host/hoseplay/orba_sky_fishing.png";

TEST(BannerPictureTest, PngSizeReadsTheHeaderOnly) {
    std::string valid = adstest::PngHeader(1000, 200);
    std::string ihdr_second = valid;
    // Bytes 12 to 15 hold the first chunk's type, after the 8-byte signature and the 4-byte
    // length. The width and height stay intact, so only the type can cause the refusal.
    ihdr_second.replace(12, 4, "tEXt");
    // The height ends at byte 24 (8 + 4 + 4 + 4 + 4), so a header cut to 23 bytes is one short.
    // 8192 squared is still reported here, because the size limits belong to Load.
    const struct {
        const char* name;
        std::string bytes;
        int width, height;  // 0: not a PNG
    } cases[] = {
        {"a header", valid, 1000, 200},
        {"8192 squared", adstest::PngHeader(8192, 8192), 8192, 8192},
        {"the bundled picture", testsupport::ReadFile(kPicture), 1000, 200},
        {"cut short", valid.substr(0, 23), 0, 0},
        {"no signature", "GIF89a" + valid.substr(6), 0, 0},
        {"IHDR not first", ihdr_second, 0, 0},
        {"zero wide", adstest::PngHeader(0, 200), 0, 0},
        {"beyond 31 bits", adstest::PngHeader(0x80000000u, 1), 0, 0},
        {"empty", "", 0, 0},
    };
    for (const auto& c : cases) {
        auto size = BannerPicture::PngSize(c.bytes);
        EXPECT_EQ(size.has_value(), c.width != 0) << c.name;
        if (size && c.width) {
            EXPECT_EQ(size->width, c.width) << c.name;
            EXPECT_EQ(size->height, c.height) << c.name;
        }
    }
}

TEST(BannerPictureTest, OnlyPicturesWithinTheLimitsAreDecoded) {
    std::string dir = testsupport::TempDir("banner-picture");
    // The data path is shared by the whole process, so the old one is put back at the end.
    std::string saved = engine::Application::PersistentDataPath();
    engine::Application::SetPersistentDataPath(dir);
    std::string oversized = testsupport::ReadFile(kPicture);
    // Zeros pad the file to one byte over the cap. Its header still states 1000 x 200, which
    // leaves the length as the only ground for refusal.
    oversized.resize(BannerPicture::kMaxBytes + 1, '\0');
    const struct {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"the bundled picture", testsupport::ReadFile(kPicture), true},
        {"a real header beyond the bytes cap", oversized, false},
        {"8192 squared", adstest::PngHeader(8192, 8192), false},
        {"one pixel too wide", adstest::PngHeader(BannerPicture::kMaxWidth + 1, 10), false},
        {"one pixel too high", adstest::PngHeader(10, BannerPicture::kMaxHeight + 1), false},
        {"within the limits but broken", adstest::PngHeader(1000, 200), false},
        {"not a PNG", "<html>404</html>", false},
    };
    int lines = 0;  // a broken picture's line comes from the decoder, as an error
    // Counts every line above the plain log level, so warnings and errors weigh the same.
    int id = engine::Log::AddListener(
        [&](engine::LogLevel level, std::string_view) { lines += level != engine::LogLevel::Log; });
    for (const auto& c : cases) {
        testsupport::WriteFile(dir + "/p.png", c.bytes);
        lines = 0;
        auto texture = BannerPicture::Load(dir + "/p.png", "p");
        EXPECT_EQ(texture != nullptr, c.loads) << c.name;
        // An accepted picture loads silently; a refused or broken one leaves exactly one line.
        EXPECT_EQ(lines, c.loads ? 0 : 1) << c.name;
        if (texture) EXPECT_EQ(texture->Width(), 1000) << c.name;
    }
    lines = 0;
    EXPECT_EQ(BannerPicture::Load(dir + "/missing.png", "missing"), nullptr);
    EXPECT_EQ(lines, 1) << "a missing file says so";
    engine::Log::RemoveListener(id);
    engine::Application::SetPersistentDataPath(saved);
}

}  // namespace
