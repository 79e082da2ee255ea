// The stage interface's own rules that need no stage: the bonus countdown's
// text, the coin-up button's multiplier and which tutorial hint a screen
// shape gets.
#include "game/ui/UIController.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

// Hundredths are cut, not rounded: 1.999 stays at 1"99 and 10.049 gives 04. The inputs 0.999, 0
// and -3.2 all read 0"00, so a time already run out shows no minus sign.
TEST(UIControllerTest, TheCountdownShowsWholeSecondsAndTruncatedHundredths) {
    const struct {
        float remain;
        const char* text;
    } cases[] = {
        {30.0f, "30\"00"}, {1.5f, "1\"50"}, {1.999f, "1\"99"}, {10.049f, "10\"04"},
        {0.999f, "0\"00"}, {0.0f, "0\"00"}, {-3.2f, "0\"00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::UIController::BonusRemainTimerText(c.remain), c.text) << c.remain;
}

// The 2.5 case shows that a half is not rounded up.
TEST(UIControllerTest, TheCoinUpButtonShowsTheMultiplierAsAWholeNumber) {
    EXPECT_EQ(game::UIController::BonusAmpLabel(10.0f), "x10");
    EXPECT_EQ(game::UIController::BonusAmpLabel(3.0f), "x3");
    EXPECT_EQ(game::UIController::BonusAmpLabel(2.5f), "x2");
}

TEST(UIControllerTest, EachScreenShapeGetsItsOwnTutorialHint) {
    // Height over width is about 2.17 for the tall phone, 1.88 and 1.78 for the phones, 1.60 and
    // 1.33 for the tablets. The 719x1150 case keeps a narrow tablet shape from passing as a phone.
    const struct {
        int w, h;
        // Also the index into hints below, so the two orders must match.
        int shown;  // 0 tall phone, 1 phone, 2 tablet
    } cases[] = {{1080, 2340, 0}, {544, 1024, 1}, {720, 1280, 1}, {719, 1150, 2}, {720, 960, 2}};
    for (const auto& c : cases) {
        // Set before the controller exists, so it sees this size whenever it reads the screen.
        engine::Screen::SetSize(c.w, c.h);
        engine::Scene scene("tutorial");
        auto* ui = scene.CreateRoot("UIController")->AddComponent<game::UIController>();
        engine::Node* hints[3] = {scene.CreateRoot("Tutorial2_1"), scene.CreateRoot("Tutorial"),
                                  scene.CreateRoot("TutorialIpad")};
        ui->tutorial2_1 = hints[0];
        ui->tutorial = hints[1];
        ui->tutorial_ipad = hints[2];
        ui->SetActiveTutorial(true);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(hints[i]->ActiveSelf(), i == c.shown) << c.w << "x" << c.h << " hint " << i;
        ui->SetActiveTutorial(false);
        for (engine::Node* hint : hints) EXPECT_FALSE(hint->ActiveSelf());
        ui->tutorial2_1 = nullptr;  // an unlinked hint is skipped
        ui->SetActiveTutorial(true);
    }
    // The screen size outlives the test, so the loop's last tablet shape must not stay behind for
    // later tests.
    engine::Screen::SetSize(540, 960);
}
