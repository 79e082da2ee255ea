// The UI gallery sample driven through the headless binary: taps by node name.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "content/samples/UiGallery.h"
#include "engine/app/Samples.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/RunBinary.h"
#include "support/UiTestScene.h"

using testsupport::RunHoseplay;

// Tries the gallery in two ways: through the headless binary, with taps written to a script file
// and the result read from the JSON report, and inside the test process, where the scene is laid
// out and measured directly. The binary runs show which taps count as clicks and what a tap on an
// unknown name does. The in-process test resizes the screen, updates the layout and then reads the
// button rectangles, in that order.
TEST(UiGalleryTest, TapsByNameReachTheButtonsAndTheReportNamesTheLast) {
    std::string dir = testsupport::TempDir("ui-gallery");
    // The gallery opens behind a 0.3 s fade from black, which swallows taps.
    testsupport::WriteFile(dir + "/taps.txt",
                           "2 tap ButtonGalleryTwo   # under the black screen: swallowed\n"
                           "30 tap ButtonGalleryOne\n"
                           "50 tap ButtonGalleryTwo\n"
                           "55 tap ButtonGalleryOne  # within the click lock: ignored\n");
    auto r = RunHoseplay("--headless --sample ui --frames 80 --report - --input " + dir +
                         "/taps.txt --screenshot 80=" + dir + "/gallery.png --data-dir " + dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["ui"]["last_button"], "ButtonGalleryTwo");
    // The clicks are those of frames 30 and 50. Had the first tap counted there would be three,
    // and had the last one counted, ButtonGalleryOne would be the last button.
    EXPECT_EQ(report["ui"]["clicks"], 2);
    EXPECT_EQ(report["log"]["errors"], 0) << r.err;
    EXPECT_GT(std::filesystem::file_size(dir + "/gallery.png"), 10000u)
        << "a picture of the whole screen";
}

TEST(UiGalleryTest, TappingANodeThatIsNotThereIsAnErrorLine) {
    std::string dir = testsupport::TempDir("ui-gallery-missing");
    testsupport::WriteFile(dir + "/taps.txt", "30 tap NoSuchButton\n");
    auto r = RunHoseplay("--headless --sample ui --frames 40 --report - --input " + dir +
                         "/taps.txt --data-dir " + dir);
    // The unknown name goes to the log as an error, yet the run still plays to its end and exits
    // with 0.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["log"]["errors"], 1);
    EXPECT_EQ(report["ui"]["clicks"], 0);
}

// In-process: the gallery laid out and drawn at the three proportions the game
// supports; every button stays whole on screen. Pictures go to the temp folder.
TEST(UiGalleryTest, EveryButtonStaysOnScreenAtEachAspect) {
    // The sample has to be registered before its scene name is looked up and loaded.
    content::RegisterUiGallerySample();
    ASSERT_TRUE(engine::SceneManager::LoadImmediately(engine::Samples::SceneName("ui")));
    engine::Scene* scene = engine::SceneManager::Current();
    for (int i = 0; i < 30; ++i) testsupport::UiFrame(*scene);  // past the fade from black
    std::string dir = testsupport::TempDir("ui-gallery-aspects");
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {{"3x4", 768, 1024}, {"9x16", 540, 960}, {"9x19.5", 540, 1170}};
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        auto& events = scene->Service<engine::EventSystem>();
        // The rectangles read below belong to the new screen size only once the layout has been
        // updated after SetSize.
        events.UpdateLayout();
        int buttons = 0;
        scene->Walk([&](engine::Node& n) {
            // A button that isn't shown is neither counted nor required to fit.
            if (!n.ActiveInHierarchy()) return false;
            if (n.GetComponent<engine::Button>()) {
                ++buttons;
                // Every active button's node must carry a RectTransform too, as the pointer is
                // used without a check.
                const engine::UiRect& r = n.GetComponent<engine::RectTransform>()->ScreenRect();
                EXPECT_GE(r.min.x, 0) << c.name << " " << n.Name();
                EXPECT_GE(r.min.y, 0) << c.name << " " << n.Name();
                EXPECT_LE(r.max.x, c.w) << c.name << " " << n.Name();
                EXPECT_LE(r.max.y, c.h) << c.name << " " << n.Name();
            }
            return true;
        });
        // Without a least number, a walk that met no buttons would pass every check above.
        EXPECT_GE(buttons, 5) << c.name;
        auto surface = engine::RenderToSurface(*scene, c.w, c.h);
        ASSERT_TRUE(surface);
        EXPECT_TRUE(engine::SavePNG(surface.get(), dir + "/gallery-" + c.name + ".png"));
    }
    // The current scene is shared by the whole process, so it is not left loaded for a later test.
    engine::SceneManager::Unload();
}
