// The screen base: filing by name, the single click handler and its shared lock.
#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "game/frame/GlobalObject.h"
#include "game/frame/SimpleUIBase.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundManager.h"
#include "support/UiTestScene.h"

using namespace engine;
using game::SimpleUIBase;
using testsupport::Tap;
using testsupport::UiFrame;

namespace {

struct TestScreen : SimpleUIBase {
    int inits = 0, steps = 0;
    std::vector<std::vector<std::string>> screenClicks;
    void Init() override { ++inits; }
    void Step() override { ++steps; }
    void OnClickScreen(const std::vector<std::string>& names) override {
        screenClicks.push_back(names);
    }
};

// A 1080 x 1920 screen with buttons "A" (left) and "B" (right), a second "A"
// below them, a default-named "Button", an image "Logo" and a text "Title".
class UiSimpleUIBaseTest : public ::testing::Test {
  protected:
    testsupport::UiTestEnvironment env{1080, 1920};
    Scene scene{"screen"};
    Node* root = UiFactory::CreateCanvas(scene, "Screen");
    TestScreen* screen = root->AddComponent<TestScreen>();
    const glm::vec2 atA{200, 1000}, atB{800, 1000}, atSecondA{200, 400}, atDefault{800, 400},
        atLogo{540, 1700};

    void SetUp() override {
        Place(UiFactory::CreateButton(root, "A", "A", Color(1, 0, 0)), atA);
        Place(UiFactory::CreateButton(root, "B", "B", Color(0, 1, 0)), atB);
        Place(UiFactory::CreateButton(root, "A", "A again", Color(0, 0, 1)), atSecondA);
        Place(UiFactory::CreateButton(root, "Button", "default", Color(0, 0, 1)), atDefault);
        UiFactory::CreateImage(root, "Logo", Color(1, 1, 1))
            ->GetRectTransform()
            ->Place({0, 0}, atLogo, {300, 100});
        UiFactory::CreateText(root, "Title", "Title", 40)
            ->GetRectTransform()
            ->Place({0, 0}, atLogo, {300, 100});
        UiFrame(scene);  // Start: files the tree and calls Init
        SimpleUIBase::btn_lock = 0;
    }
    static void Place(Button* b, glm::vec2 center) {
        b->GetComponent<RectTransform>()->Place({0, 0}, center, {300, 150});
        b->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    }
    Button* NodeButton(const glm::vec2& p) {
        return dynamic_cast<Button*>(scene.Service<EventSystem>().SelectableAt(p));
    }
};

}  // namespace

TEST_F(UiSimpleUIBaseTest, FilesTheTreeByNameOnStart) {
    EXPECT_EQ(screen->inits, 1);
    EXPECT_EQ(screen->button_map.size(), 2u);  // "A" once, "B"; never "Button"
    EXPECT_EQ(screen->GetButton("A"), NodeButton(atA)) << "the first in walk order stays";
    EXPECT_NE(screen->GetButton("B"), nullptr);
    EXPECT_EQ(screen->GetButton("Button"), nullptr);
    EXPECT_NE(screen->GetImage("Logo"), nullptr);
    EXPECT_NE(screen->GetImage("A"), nullptr) << "a button's node is filed as an image too";
    EXPECT_NE(screen->GetText("Title"), nullptr);
    EXPECT_EQ(screen->GetText("Text"), nullptr) << "button labels keep the default name";
    EXPECT_FALSE(screen->AddButtonCallback("Nope", [] {}));

    screen->Setup(0);  // depth 0: only the screen's own node
    EXPECT_TRUE(screen->button_map.empty());
    screen->Setup(-1);
    screen->RemoveButton("B");
    EXPECT_EQ(screen->GetButton("B"), nullptr);
    screen->RemoveAll();
    EXPECT_TRUE(screen->image_map.empty() && screen->text_map.empty());
}

TEST_F(UiSimpleUIBaseTest, ClicksRunTheCallbackOfTheFirstButtonOfAName) {
    int a = 0;
    ASSERT_TRUE(screen->AddButtonCallback("A", [&] { ++a; }));
    EXPECT_FALSE(screen->AddButtonCallback("A", [&] { a += 100; })) << "one callback per name";
    Tap(scene, atSecondA);
    EXPECT_EQ(a, 0) << "the second button named A is not filed";
    Tap(scene, atA);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(screen->last_button_name, "A");
}

TEST_F(UiSimpleUIBaseTest, TheSharedLockIgnoresClicksForTenFrames) {
    int a = 0, b = 0;
    screen->AddButtonCallback("A", [&] { ++a; });
    screen->AddButtonCallback("B", [&] { ++b; });
    // A click on A, `idle` empty frames, then a tap on B: its click lands
    // idle + 2 frames after A's. Up to 9 frames after it is ignored.
    struct Case {
        int idle;
        bool accepted;
    } cases[] = {{0, false}, {7, false}, {8, true}, {20, true}};
    for (const Case& c : cases) {
        while (SimpleUIBase::btn_lock > 0) UiFrame(scene);
        int before = b;
        Tap(scene, atA);
        ASSERT_EQ(SimpleUIBase::btn_lock, 9) << "10 on the click, counted down once that frame";
        for (int i = 0; i < c.idle; ++i) UiFrame(scene);
        Tap(scene, atB);
        EXPECT_EQ(b - before, c.accepted ? 1 : 0) << "click " << c.idle + 2 << " frames later";
        EXPECT_EQ(screen->last_button_name, c.accepted ? "B" : "A")
            << "ignored clicks leave the name";
    }

    // A second active screen counts the same lock down too.
    Node* other = UiFactory::CreateCanvas(scene, "Other");
    other->AddComponent<TestScreen>();
    UiFrame(scene);
    SimpleUIBase::btn_lock = 10;
    UiFrame(scene);
    EXPECT_EQ(SimpleUIBase::btn_lock, 8);
}

TEST_F(UiSimpleUIBaseTest, ClicksWithoutACallbackOrWhileDisabledSetNoLock) {
    int a = 0;
    screen->AddButtonCallback("A", [&] { ++a; });
    Tap(scene, atB);  // no callback for B
    EXPECT_EQ(screen->last_button_name, "B");
    EXPECT_EQ(SimpleUIBase::btn_lock, 0);

    screen->button_enable = false;
    Tap(scene, atA);
    EXPECT_EQ(screen->last_button_name, "A");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(SimpleUIBase::btn_lock, 0);
}

// The screens sit below the sound folder, yet every accepted click sounds
// the key on the game's sound manager.
TEST_F(UiSimpleUIBaseTest, AClickSoundsTheKeyOnTheSoundManager) {
    Mixer::OpenSilent();
    Node* core = scene.CreateRoot("SystemCore");
    core->AddComponent<game::GlobalObject>();
    game::SoundBank::Install(*core);
    auto* sound = game::GlobalObject::Find<game::SoundManager>("SystemCore");
    ASSERT_NE(sound, nullptr);

    screen->button_enable = false;
    Tap(scene, atB);
    EXPECT_EQ(sound->seplayed_time_map.count("se_key"), 0u) << "a disabled screen is silent";
    screen->button_enable = true;
    Tap(scene, atB);  // no callback for B: the key sounds all the same
    ASSERT_EQ(sound->seplayed_time_map.count("se_key"), 1u);
    EXPECT_DOUBLE_EQ(sound->seplayed_time_map["se_key"], Time::GameTime());
}

TEST_F(UiSimpleUIBaseTest, ScreenClicksNameTheFiledNodesUnderThePointer) {
    testsupport::Press(scene, atLogo);
    ASSERT_FALSE(screen->screenClicks.empty());
    // Text "Title" lies over image "Logo": front to back.
    EXPECT_EQ(screen->screenClicks.front(), (std::vector<std::string>{"Title", "Logo"}));
    testsupport::Release(scene, atLogo);
    screen->screenClicks.clear();
    testsupport::Press(scene, {1000, 1900});  // nothing there: reported empty
    ASSERT_FALSE(screen->screenClicks.empty());
    EXPECT_TRUE(screen->screenClicks.front().empty());
    EXPECT_TRUE(screen->IsChildObject(root));
    EXPECT_FALSE(screen->IsChildObject(scene.CreateRoot("Elsewhere")));
}
