// The black screen's fade and its end-of-fade callback.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFactory.h"
#include "game/frame/GameBlackScreen.h"
#include "support/UiTestScene.h"

using namespace engine;
using testsupport::UiFrame;

namespace {

// Members are built in declaration order, and the screen takes the canvas group in its
// constructor, so the owner, canvas and group must stay declared before it.
class UiGameBlackScreenTest : public ::testing::Test {
  protected:
    testsupport::UiTestEnvironment env;
    Scene scene{"black"};
    Node* owner = scene.CreateRoot("BlackScreen");
    Node* canvas = UiFactory::CreateCanvas(owner, "Canvas", 100);
    CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
    game::GameBlackScreen* black = owner->AddComponent<game::GameBlackScreen>(group);
    int finished = 0;

    void SetUp() override {
        black->onFinishDisable = [this] { ++finished; };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) UiFrame(scene);
    }
};

}  // namespace

TEST_F(UiGameBlackScreenTest, StartsHiddenAndFadesOutOnceInItsTime) {
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_EQ(group->alpha, 0.0f);
    // Switching off a hidden screen first shows it fully black and then fades it, so the canvas is
    // active and opaque right after the call.
    black->SetActive(false);
    EXPECT_TRUE(canvas->ActiveSelf());
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(black->IsAnimating());
    Frames(9);  // 0.15 s of 0.3
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    EXPECT_EQ(finished, 0);
    Frames(9);
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_FALSE(black->IsAnimating());
    EXPECT_EQ(finished, 1);
    // Runs well past the end of the fade to show that the callback isn't repeated.
    Frames(30);
    EXPECT_EQ(finished, 1);
}

TEST_F(UiGameBlackScreenTest, ActiveTrueStaysBlackUntilToldToFade) {
    black->SetActive(true);
    Frames(60);
    EXPECT_TRUE(canvas->ActiveSelf());
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(finished, 0);
    black->SetActive(false);
    // The fade of 0.3 s takes 18 frames; one more leaves room for rounding.
    Frames(19);
    EXPECT_EQ(finished, 1);
}

TEST_F(UiGameBlackScreenTest, SetActiveSoonStopsAFadeWithoutTheCallback) {
    black->SetActive(false);
    Frames(5);
    // Cuts in after 5 of the 18 frames. The 30 frames below would outlast the old fade, so a
    // callback that was still pending would show up.
    black->SetActiveSoon(false);
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_EQ(group->alpha, 0.0f);
    Frames(30);
    EXPECT_EQ(finished, 0);
    black->SetActiveSoon(true);
    EXPECT_TRUE(canvas->ActiveSelf());
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(black->IsAnimating());
}
