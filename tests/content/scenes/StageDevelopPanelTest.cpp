// The stage's developer tools in a developer run: the tuning panel changes the
// gun while a sheet is being played and the next shot flies with it; nothing
// but the menu's ButtonStartStage writes the saved stage; and every sheet of
// the workbook plays from the menu. A player's run never shows the tools.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "content/scenes/MainScene.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/boot/Startup.h"
#include "game/data/GameData.h"
#include "game/data/SettingHost.h"
#include "game/data/StageData.h"
#include "game/dev/ApplicationManager.h"
#include "game/dev/DevelopMode.h"
#include "game/dev/LayerDevelopMenu.h"
#include "game/frame/GlobalObject.h"
#include "game/gun/BulletShooter.h"
#include "game/stage/LayerStage.h"
#include "support/RunBinary.h"

namespace {

// Boots the real game inside the test process and works its developer menu and tuning panel by
// calling their handlers, stepping frames by hand. Start builds the app, waits for the boot to
// finish and looks up the stage, menu and tools; every test calls it before touching them. Nothing
// moves on between calls to Frame, so a test sets something, runs a frame or waits with Until, and
// then looks at the state. Whether the stage was saved is judged by comparing the text of the save
// file.
engine::Node* Find(const std::string& path) {
    return engine::SceneManager::Current()->Find(path);
}

// There is no SetUp: each test calls Start itself, because the developer flag and the input script
// differ between them.
class StageDevelopPanelTest : public testing::Test {
  protected:
    // Scenes and command line options are registered before the App is made. The function returns
    // void, as the ASSERT macros need, so what it finds is left in the members.
    void Start(bool develop, const std::string& script = "") {
        content::RegisterScenes();
        game::SettingHost::AddCommandLineOptions();
        game::DevelopMode::AddCommandLineOptions();
        engine::Options options;
        options.headless = true;
        dataDir = testsupport::TempDir(develop ? "dev-panel" : "player-panel");
        options.dataDir = dataDir;
        if (develop) options.extra[game::DevelopMode::kOption] = "1";
        if (!script.empty()) {
            options.inputPath = dataDir + "/input.txt";
            testsupport::WriteFile(options.inputPath, script);
        }
        app = std::make_unique<engine::App>(options, content::kMainScene);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
        startup = game::GlobalObject::Find<game::Startup>("App");
        // The layers are looked up only once the boot has reached READY and one more frame has
        // run.
        Until([&] { return startup->CurrentState() == int(game::Startup::STATE::READY); });
        app->Frame();
        stage = Find("App/LayerStage")->GetComponent<game::LayerStage>();
        menu = Find("App/LayerDevelopMenu")->GetComponent<game::LayerDevelopMenu>();
        tools = Find("App/LayerStage/UI")->GetComponent<game::ApplicationManager>();
    }
    void TearDown() override {
        // app is still null when a test was skipped before Start.
        if (app) app->Finish();
    }
    void Until(const std::function<bool()>& done, int limit = 900) {
        // The condition is tested before each frame, so nothing runs if it already holds. After at
        // most limit frames it is tested once more, and a wait that ran out fails the test.
        for (int i = 0; i < limit && !done(); ++i) app->Frame();
        ASSERT_TRUE(done());
    }
    // Invokes the button's handlers directly instead of tapping a point on the screen, so the
    // effect is there without running a frame. The path is relative to the canvas's Size node.
    void Click(const std::string& path) {
        engine::Node* n = Find("App/LayerStage/UI/Canvas/Size/" + path);
        ASSERT_NE(n, nullptr) << path;
        n->GetComponent<engine::Button>()->onClick.Invoke();
    }
    std::string SavedStage() { return testsupport::ReadFile(dataDir + "/hgiaosh"); }

    std::string dataDir;
    std::unique_ptr<engine::App> app;
    // Plain pointers to components in the running scene, filled in by Start; the fixture doesn't
    // own them.
    game::Startup* startup = nullptr;
    game::LayerStage* stage = nullptr;
    game::LayerDevelopMenu* menu = nullptr;
    game::ApplicationManager* tools = nullptr;
};

TEST_F(StageDevelopPanelTest, TheTuningPanelChangesTheGunAndTheNextShotFliesWithIt) {
    // A long press once the first sheet's opening is over.
    Start(true, "400 down 0.61 0.55\n430 up 0.61 0.55\n");
    ASSERT_TRUE(Find("App/LayerDevelopMenu")->ActiveSelf());
    const std::string saveBefore = SavedStage();
    menu->OnButtonStart();
    Until([&] { return stage->CurrentState() == game::LayerStage::eState::Game; });
    ASSERT_TRUE(Find("App/LayerStage/UI/Canvas")->ActiveInHierarchy());

    Click("ButtonDevSetting");
    const std::string panel = "SettingPanel/SettingWindow/";
    ASSERT_TRUE(Find("App/LayerStage/UI/Canvas/Size/SettingPanel")->ActiveSelf());
    EXPECT_EQ(tools->shootPowerText->text, "15") << "the panel shows the gun as it is";
    // Five clicks take the power from 15 to the 20 expected below, one for each click.
    for (int i = 0; i < 5; ++i) Click(panel + "shootPowerTextRow/shootPowerTextUp");
    for (int i = 0; i < 3; ++i) Click(panel + "radiusTextRow/radiusTextUp");
    // Typed in: the edit ends, every field is read.
    tools->bounceText->text = "0.4";
    tools->waitTimeText->text = "soon";
    // Taken before the bad text is applied, to compare with afterwards.
    const int hp = stage->objectHP();
    tools->objectHpText->text = "lots";
    tools->OnEditEnd();
    EXPECT_FLOAT_EQ(stage->shooter->power, 20.0f);
    EXPECT_FLOAT_EQ(stage->shooter->bulletRadius, 0.3f);
    EXPECT_FLOAT_EQ(stage->shooter->bulletBounce, 0.4f);
    EXPECT_EQ(stage->waitTime, 0.0f) << "a wait time that doesn't parse is 0";
    EXPECT_EQ(stage->objectHP(), hp) << "hit points that don't parse stay";
    // The bad text left the wait time at 0, so it gets a real value again before the shot.
    tools->waitTimeText->text = "0.01";
    tools->OnEditEnd();
    Click(panel + "ButtonDevSettingClose");

    // No frames ran while the panel was being worked, so the scripted press of frames 400 to 430
    // comes after the changes and fires with them.
    Until([&] { return !stage->shooter->ValidBullets().empty(); }, 500);
    const game::BulletData drop = stage->shooter->ValidBullets().front();
    EXPECT_FLOAT_EQ(drop.Radius, 0.3f);
    ASSERT_TRUE(drop.Collider2D);
    EXPECT_FLOAT_EQ(drop.Collider2D->Radius(), 0.3f);
    EXPECT_FLOAT_EQ(drop.Collider2D->Bounciness(), 0.4f);
    // The direction depends on where the press aimed, so only the length is compared: it is the
    // power of 20 set above.
    EXPECT_NEAR(glm::length(stage->shooter->GetV0()), 20.0f, 1e-3f);

    // A sheet played from the menu, won or not, moves on without a save.
    stage->GoNextStageByWin();
    app->Frame();
    EXPECT_EQ(SavedStage(), saveBefore) << "playing a sheet wrote the saved stage";

    // Only the stage picker's start writes it.
    startup->StartDev();
    app->Frame();
    // OnButtonStartStage goes by stage_index, a place in the catalogue, whereas OnButtonStart goes
    // by map_index, a place in the workbook's list of sheets.
    menu->stage_index = 3;
    menu->OnButtonStartStage();
    app->Frame();
    EXPECT_NE(SavedStage(), saveBefore);
    EXPECT_EQ(game::SystemCore<game::GameData>()->current_stage, 3);
    EXPECT_EQ(stage->CurrentStageIndex(), 3);
}

TEST_F(StageDevelopPanelTest, EverySheetOfTheWorkbookPlaysFromTheMenu) {
    Start(true);
    ASSERT_FALSE(menu->map_name_list.empty());
    // Reset after the boot, so the count at the end covers only the playing of the sheets.
    engine::Log::ResetCounts();
    for (size_t i = 0; i < menu->map_name_list.size(); ++i) {
        // Every round goes back through StartDev and runs a frame before the next sheet is
        // started, then one frame more before the stage is checked.
        startup->StartDev();
        app->Frame();
        menu->map_index = int(i);
        menu->OnButtonStart();
        app->Frame();
        EXPECT_EQ(stage->stageData()->current_mapname, menu->map_name_list[i]);
        EXPECT_NE(stage->CurrentState(), game::LayerStage::eState::None) << i;
        EXPECT_TRUE(Find("App/LayerStage")->ActiveSelf());
    }
    // The last one plays on into its game.
    Until([&] {
        const auto s = stage->CurrentState();
        // Either state will do, because a bonus sheet stops at its start prompt while an ordinary
        // one goes straight on to Game.
        return s == game::LayerStage::eState::Game || s == game::LayerStage::eState::WaitStartInput;
    });
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(StageDevelopPanelTest, APlayersRunShowsNoDeveloperTools) {
    // Skipped before Start, so no app is made for nothing.
    if (game::DevelopMode::DeveloperBuild()) GTEST_SKIP() << "a developer build shows them";
    Start(false);
    EXPECT_TRUE(Find("App/LayerTitle")->ActiveSelf());
    startup->StartGame();
    Until([&] { return stage->CurrentState() == game::LayerStage::eState::Game; });
    // The canvas node exists in a player's run as well; it is only inactive, by itself or through
    // a parent.
    EXPECT_FALSE(Find("App/LayerStage/UI/Canvas")->ActiveInHierarchy());
}

}  // namespace
