// The render sample's screenshot, taken by the headless binary, stays within a
// small per-pixel tolerance of the committed reference picture.
//
// After a deliberate change to the sample or the renderer, look at the new
// picture and then refresh the reference with
//   HOSEPLAY_UPDATE_REFERENCE=1 ctest -R RenderSample
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/Texture.h"
#include "support/RunBinary.h"

using namespace engine;

namespace {

const std::string kReference =
    std::string(HOSEPLAY_SOURCE_DIR) + "/tests/samples/reference/render_sample.png";

struct Difference {
    double share = 1;   // of pixels off by more than the tolerance in some channel
    double mean = 255;  // mean absolute channel difference
};

Difference Compare(const Texture& a, const Texture& b, float tolerance) {
    Difference d;
    if (a.Width() != b.Width() || a.Height() != b.Height()) return d;
    long off = 0;
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            float m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            if (m * 255.0f > tolerance) off++;
        }
    const double n = double(a.Width()) * a.Height();
    d.share = double(off) / n;
    d.mean = sum * 255.0 / (3.0 * n);
    return d;
}

}  // namespace

TEST(RenderSampleTest, ScreenshotMatchesTheReference) {
    std::string dir = testsupport::TempDir("render-sample");
    auto r =
        testsupport::RunHoseplay("--headless --sample render --frames 61 --screenshot 30=" + dir +
                                 "/f30.png --screenshot 60=" + dir + "/f60.png --data-dir " + dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto shot = Texture::Load(dir + "/f30.png");
    auto later = Texture::Load(dir + "/f60.png");
    ASSERT_TRUE(shot && later);
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 960);

    if (std::getenv("HOSEPLAY_UPDATE_REFERENCE")) {
        std::filesystem::copy_file(dir + "/f30.png", kReference,
                                   std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference refreshed: " << kReference;
    }
    auto reference = Texture::Load(kReference);
    ASSERT_TRUE(reference) << kReference;
    Difference d = Compare(*shot, *reference, 24.0f);
    EXPECT_LT(d.share, 0.005) << "see " << dir << "/f30.png";
    EXPECT_LT(d.mean, 1.0) << "see " << dir << "/f30.png";

    // Each frame is drawn afresh: half a second later the flame and splash have moved.
    EXPECT_GT(Compare(*later, *shot, 24.0f).share, 0.001);
}

TEST(RenderSampleTest, AScreenshotThatCannotBeWrittenIsAnErrorNotACrash) {
    std::string dir = testsupport::TempDir("render-sample-bad");
    auto r = testsupport::RunHoseplay(
        "--headless --sample render --frames 3 --report - --screenshot 2=" + dir +
        "/no/such/folder/x.png --data-dir " + dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"errors\": 1"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir + "/no/such/folder/x.png"));
}
