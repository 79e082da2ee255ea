// The title's first frames, watched frame by frame in-process.
#include <gtest/gtest.h>

#include "content/scenes/MainScene.h"
#include "engine/app/App.h"
#include "engine/core/SceneManager.h"
#include "game/boot/Startup.h"
#include "game/data/SettingHost.h"
#include "game/frame/GlobalObject.h"
#include "game/ui/LayerTitle.h"
#include "game/ui/TitleUI.h"
#include "game/ui/charselect/LayerCharSelect.h"
#include "support/RunBinary.h"

namespace {

engine::Node* Find(const char* path) {
    return engine::SceneManager::Current()->Find(path);
}
bool Shown(const char* path) {
    engine::Node* n = Find(path);
    return n && n->ActiveInHierarchy();
}

}  // namespace

TEST(TitleFlowTest, TheCoverLiftsAndThePromptAppearsOneFrameAfterTheTitleOpens) {
    content::RegisterScenes();
    game::SettingHost::AddCommandLineOptions();
    engine::Options options;
    options.headless = true;
    options.dataDir = testsupport::TempDir("title-flow");
    engine::App app(options, content::kMainScene);
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;

    auto* startup = game::GlobalObject::Find<game::Startup>("App");
    ASSERT_NE(startup, nullptr);
    int frames = 0;
    while (startup->CurrentState() != int(game::Startup::STATE::READY) && frames++ < 300)
        app.Frame();
    ASSERT_EQ(startup->CurrentState(), int(game::Startup::STATE::READY));

    // The frame that showed the title: its cover is up, the layer is in INIT.
    const char* cover = "App/LayerTitle/TitleUI/Canvas/BlackScreen";
    const char* prompt = "App/LayerTitle/TitleUI/Canvas/Size/TapStart";
    const char* skins = "App/LayerTitle/TitleUI/Canvas/Size/ButtonCharSelect";
    EXPECT_TRUE(Shown(cover));
    auto* title = Find("App/LayerTitle")->GetComponent<game::LayerTitle>();
    EXPECT_EQ(title->CurrentState(), int(game::LayerTitle::STATE::INIT));

    app.Frame();  // INIT runs: cover and prompt go
    EXPECT_FALSE(Shown(cover));
    EXPECT_FALSE(Shown(prompt));
    EXPECT_FALSE(Shown(skins));
    app.Frame();  // first tick of WAIT_INPUT: prompt and skin button show
    EXPECT_TRUE(Shown(prompt));
    EXPECT_TRUE(Shown(skins));

    // Tapping the points opens the skin shop like the skin button; closing
    // it brings the title back, which opens anew (this time without the cover).
    title->titleUI->OnButtonPoint();
    EXPECT_EQ(title->CurrentState(), int(game::LayerTitle::STATE::CHAR_SELECT));
    EXPECT_FALSE(Shown("App/LayerTitle"));
    EXPECT_TRUE(Shown("App/LayerCharSelect"));
    Find("App/LayerCharSelect")->GetComponent<game::LayerCharSelect>()->OnButtonClose();
    EXPECT_EQ(title->CurrentState(), int(game::LayerTitle::STATE::INIT));
    EXPECT_FALSE(Shown(cover));
    app.Frame();
    app.Frame();
    EXPECT_EQ(title->CurrentState(), int(game::LayerTitle::STATE::WAIT_INPUT));
    EXPECT_TRUE(Shown("App/LayerTitle"));
    app.Finish();
}
