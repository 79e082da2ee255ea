// The title and the stage HUD at the four phone shapes the game ships for,
// with a notch and a home indicator: every button shown lies on the screen,
// inside the safe area and clear of the banner ad.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/MainScene.h"
#include "engine/app/App.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ads/MobileAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/Startup.h"
#include "game/data/SettingHost.h"
#include "game/frame/GlobalObject.h"
#include "game/stage/LayerStage.h"
#include "support/RunBinary.h"

namespace {

struct Shape {
    const char* name;
    int w, h;
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.w << "x" << s.h;
}

// Screen pixels from the bottom-left, as the UI lays out.
struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class SafeLayoutTest : public testing::TestWithParam<Shape> {
  protected:
    static constexpr int kTop = 88, kBottom = 68;

    void SetUp() override {
        content::RegisterScenes();
        game::SettingHost::AddCommandLineOptions();
        engine::Options options;
        options.headless = true;
        options.dataDir = testsupport::TempDir(std::string("safe-layout-") + GetParam().name);
        options.screenWidth = GetParam().w;
        options.screenHeight = GetParam().h;
        options.safeTop = kTop;
        options.safeBottom = kBottom;
        app = std::make_unique<engine::App>(options, content::kMainScene);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
    }
    void TearDown() override {
        if (app) app->Finish();
    }
    void FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) app->Frame();
        ASSERT_TRUE(done());
    }

    // Every active button below `path`: on screen, in the safe area, off the banner.
    void CheckButtons(const char* path, int expectAtLeast) {
        const Shape s = GetParam();
        engine::Node* root = engine::SceneManager::Current()->Find(path);
        ASSERT_NE(root, nullptr) << path;
        const auto banners = engine::ads::MobileAds::BannerRects();
        ASSERT_EQ(banners.size(), 1u) << "the banner shows";
        const auto& b = banners[0];
        const Box banner{float(b.x), float(s.h - b.y - b.h), float(b.x + b.w), float(s.h - b.y)};
        EXPECT_GE(banner.y0, kBottom - 0.01f) << "the banner sits above the home indicator";
        int checked = 0;
        for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            if (!button->GetNode()->ActiveInHierarchy()) continue;
            const engine::UiRect& r = button->GetComponent<engine::RectTransform>()->ScreenRect();
            const Box box{r.min.x, r.min.y, r.max.x, r.max.y};
            const std::string name = button->GetNode()->Name();
            // A button as large as the screen (the title's tap-anywhere area) is a
            // backdrop: it must only stay clear of the notch and the banner's row.
            EXPECT_GE(box.x0, -0.01f) << name;
            EXPECT_LE(box.x1, s.w + 0.01f) << name;
            EXPECT_LE(box.y1, s.h - kTop + 0.01f) << name << " is under the notch";
            EXPECT_GE(box.y0, kBottom - 0.01f) << name << " is under the home indicator";
            EXPECT_FALSE(box.Overlaps(banner)) << name << " is under the banner";
            ++checked;
        }
        EXPECT_GE(checked, expectAtLeast) << path;
    }

    std::unique_ptr<engine::App> app;
};

TEST_P(SafeLayoutTest, TheTitleAndTheStageKeepTheirButtonsInTheSafeAreaAndOffTheBanner) {
    auto* startup = game::GlobalObject::Find<game::Startup>("App");
    ASSERT_NE(startup, nullptr);
    FramesUntil([&] {
        return startup->CurrentState() == int(game::Startup::STATE::READY) &&
               engine::ads::MobileAds::BannerVisible();
    });
    app->Frame();
    app->Frame();                       // the title's prompt and skin button show
    CheckButtons("App/LayerTitle", 4);  // tap area, skins, reset, points

    startup->StartGame();
    auto* stage =
        engine::SceneManager::Current()->Find("App/LayerStage")->GetComponent<game::LayerStage>();
    FramesUntil([&] { return stage->CurrentState() == game::LayerStage::eState::Game; });
    app->Frame();
    CheckButtons("App/LayerStage", 0);
    // The HUD's pieces that tell the player where they stand.
    for (const char* path : {"App/LayerStage/UIController/GameCanvas/Size/WatergunList",
                             "App/LayerStage/UIController/GameCanvas/Size/StageName/NormalStage"}) {
        engine::Node* n = engine::SceneManager::Current()->Find(path);
        ASSERT_NE(n, nullptr) << path;
        const engine::UiRect& r = n->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_LE(r.max.y, GetParam().h - kTop + 0.01f) << path << " is under the notch";
        EXPECT_GE(r.min.x, -0.01f) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, SafeLayoutTest,
                         testing::Values(Shape{"9x16", 720, 1280}, Shape{"3x4", 720, 960},
                                         Shape{"9x19_5", 720, 1560}, Shape{"9x21", 720, 1680}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
