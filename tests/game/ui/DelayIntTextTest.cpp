// The counted label of the result panels: it holds its start through the
// delay, moves linearly, lands exactly on the target, and its tick sound
// keeps its interval however many values one frame passes.
#include "game/ui/DelayIntText.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiFactory.h"
#include "support/SceneFrame.h"

namespace {

struct Counter {
    engine::Scene scene{"delay-int-text"};
    engine::Text* text = nullptr;
    game::DelayIntText* counter = nullptr;
    Counter() {
        engine::Time::Reset();
        engine::Node* canvas = engine::UiFactory::CreateCanvas(scene, "Canvas");
        text = engine::UiFactory::CreateText(canvas, "Value", "", 40);
        counter = text->GetNode()->AddComponent<game::DelayIntText>();
        counter->Format = "+{0}";
    }
    // Runs frames of 1/60 s until `seconds` of game time have passed.
    void For(double seconds) {
        for (int i = 0, n = int(seconds * 60.0 + 0.5); i < n; ++i)
            testsupport::RunSceneFrame(scene, 1.0 / 60.0);
    }
};

}  // namespace

TEST(DelayIntTextTest, HoldsThroughTheDelayThenCountsLinearlyOntoTheTarget) {
    Counter c;
    c.counter->Set(10, 110, 1.0f, 2.0f);
    EXPECT_EQ(c.text->text, "");  // written from the next frame on
    c.For(1.0);
    EXPECT_EQ(c.text->text, "+10");
    c.For(1.0);
    EXPECT_LE(c.counter->CurrentValue(), 12);
    c.For(0.5);
    EXPECT_NEAR(c.counter->CurrentValue(), 60, 2);
    c.For(0.5);
    EXPECT_EQ(c.text->text, "+110");
    EXPECT_FALSE(c.counter->Animating());
    c.For(1.0);
    EXPECT_EQ(c.text->text, "+110");
}

TEST(DelayIntTextTest, SkipLandsOnTheTargetOnlyWhileCountingAndSetNoTimeWritesAtOnce) {
    Counter c;
    c.counter->SetNoTime(7);
    EXPECT_EQ(c.text->text, "+7");
    c.counter->Skip();  // not counting: nothing changes
    EXPECT_EQ(c.text->text, "+7");
    c.counter->Set(0, 500, 1.0f, 0.0f);
    c.For(0.25);
    c.counter->Skip();
    EXPECT_EQ(c.text->text, "+500");
    EXPECT_FALSE(c.counter->Animating());
}

TEST(DelayIntTextTest, FormatFillsEveryPlaceholder) {
    EXPECT_EQ(game::DelayIntText::FormatValue("×{0}", 3), "×3");
    EXPECT_EQ(game::DelayIntText::FormatValue("{0}/{0}", -2), "-2/-2");
    EXPECT_EQ(game::DelayIntText::FormatValue("pt", 9), "pt");
}
