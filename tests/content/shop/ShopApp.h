#pragma once
// The whole game in-process, booted to the title over a data folder that holds
// a given number of points and skin file, for the skin shop's flow tests. The
// screens are driven through their operations (what their buttons call) and
// the back key through the frame's input, then the frames run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/MainScene.h"
#include "engine/app/App.h"
#include "engine/core/Input.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "game/boot/Startup.h"
#include "game/data/CharList.h"
#include "game/data/DecoyArray.h"
#include "game/data/PointData.h"
#include "game/data/SettingHost.h"
#include "game/data/SettingOnlineData.h"
#include "game/frame/GlobalObject.h"
#include "game/ui/LayerTitle.h"
#include "game/ui/charselect/LayerCharGet.h"
#include "game/ui/charselect/LayerCharSelect.h"
#include "support/AppStateTest.h"
#include "support/RunBinary.h"

namespace shoptest {

class ShopApp : public testsupport::AppStateTest {
  protected:
    // Boots with `points` and the skin file `skins` ("" for none) and runs
    // until the title waits for input.
    void Boot(const std::string& name, int points, const std::string& skins) {
        data = testsupport::TempDir("shop-" + name);
        using game::DecoyArray;
        testsupport::WriteFile(data + "/ihtmlgw",
                               DecoyArray::ToFileText("p", DecoyArray::Make(points, 2147483647)));
        if (!skins.empty()) testsupport::WriteFile(data + "/vxcpuz", skins);
        BootOver(data);
    }
    void BootOver(const std::string& dataDir) {
        content::RegisterScenes();
        game::SettingHost::AddCommandLineOptions();
        engine::Options options;
        options.headless = true;
        options.dataDir = dataDir;
        app = std::make_unique<engine::App>(options, content::kMainScene);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
        for (int i = 0; i < 400 && !TitleWaiting(); ++i) app->Frame();
        ASSERT_TRUE(TitleWaiting());
    }
    void TearDown() override {
        if (app) app->Finish();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    // The back key goes down in the next frame.
    void Back() {
        engine::MainThread::Post([] { engine::Input::FeedBack(); });
        Frames(1);
    }

    static engine::Node* Find(const std::string& path) {
        return engine::SceneManager::Current()->Find(path);
    }
    static bool Shown(const std::string& path) {
        engine::Node* n = Find(path);
        return n && n->ActiveInHierarchy();
    }
    static game::LayerTitle* Title() {
        return Find("App/LayerTitle")->GetComponent<game::LayerTitle>();
    }
    static game::LayerCharSelect* Shop() {
        return Find("App/LayerCharSelect")->GetComponent<game::LayerCharSelect>();
    }
    static game::LayerCharGet* Reveal() {
        return Find("App/LayerCharGet")->GetComponent<game::LayerCharGet>();
    }
    static bool ShopOpen() { return Find("App/LayerCharSelect")->ActiveSelf(); }
    static bool RevealOpen() { return Find("App/LayerCharGet")->ActiveSelf(); }
    static game::PointData* Points() { return game::SystemCore<game::PointData>(); }
    static game::CharList* Chars() { return game::SystemCore<game::CharList>(); }
    static game::SettingOnlineData::SETTING_DATA& Settings() {
        return *game::SystemCore<game::SettingOnlineData>()->data;
    }
    static bool TitleWaiting() {
        auto* startup = game::GlobalObject::Find<game::Startup>("App");
        engine::Node* title = engine::SceneManager::Current()
                                  ? engine::SceneManager::Current()->Find("App/LayerTitle")
                                  : nullptr;
        return startup && startup->CurrentState() == int(game::Startup::STATE::READY) && title &&
               title->ActiveSelf() &&
               title->GetComponent<game::LayerTitle>()->CurrentState() ==
                   int(game::LayerTitle::STATE::WAIT_INPUT);
    }

    // The title's skin button: the shop opens over the title.
    void OpenFromTitle() {
        Title()->CallbackTitleUI("CharSelect");
        Frames(1);
    }
    // The draw offers only the skin `key` (every other entry weighs nothing),
    // so a test knows what it draws.
    static void OnlyDraw(const std::string& key) {
        for (auto& g : Settings().gacha) g.weight = g.uniq_key == key ? 10 : 0;
    }
    // What the points file holds.
    int StoredPoints() const {
        auto values = game::DecoyArray::FromFileText(testsupport::ReadFile(data + "/ihtmlgw"), "p");
        return values ? game::DecoyArray::GetValue(*values).value_or(-1) : -1;
    }
    std::string StoredSkins() const { return testsupport::ReadFile(data + "/vxcpuz"); }
    // The reveal has run its 180 ticks and shows its buttons.
    void WaitForRevealButtons() {
        for (int i = 0; i < 300 && Reveal()->CurrentState() != int(game::LayerCharGet::STATE::END);
             ++i)
            Frames(1);
        ASSERT_EQ(Reveal()->CurrentState(), int(game::LayerCharGet::STATE::END));
    }

    std::string data;
    std::unique_ptr<engine::App> app;
};

}  // namespace shoptest
