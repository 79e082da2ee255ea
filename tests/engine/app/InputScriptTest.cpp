/*
 * InputScript::Parse turns text into events, and an InputScript built from them feeds Input as
 * Apply is called with each frame number and the screen size. Input and TapResolver hold global
 * state, so tests reset or clear what they touch. Each simulated frame calls Input::BeginFrame
 * before Apply, so that presses and releases show up as changes of that frame alone.
 */
#include "engine/app/InputScript.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/TapResolver.h"

using namespace engine;

TEST(InputScriptTest, ParsesEventsAndComments) {
    auto r = InputScript::Parse(
        "# aim and shoot\n"
        "10 down 0.5 0.25\n"
        "\n"
        "12 move 0.6 0.3   # a little to the right\n"
        "14 up 0.6 0.3\n"
        "20 tap ButtonStart\n"
        "30 back\n"
        "40 leave\n"
        "50 return\n");
    ASSERT_TRUE(r.ok) << r.error;
    // Nine lines give seven events, as the comment line and the blank one yield none.
    ASSERT_EQ(r.events.size(), 7u);
    EXPECT_EQ(r.events[0].frame, 10);
    EXPECT_EQ(r.events[0].kind, ScriptEvent::Kind::Down);
    EXPECT_FLOAT_EQ(r.events[1].point.x, 0.6f);
    EXPECT_EQ(r.events[3].name, "ButtonStart");
    EXPECT_EQ(r.events[4].kind, ScriptEvent::Kind::Back);
    EXPECT_EQ(r.events[5].kind, ScriptEvent::Kind::Leave);
    EXPECT_EQ(r.events[6].kind, ScriptEvent::Kind::Return);
}

TEST(InputScriptTest, AMalformedLineNamesItsNumber) {
    // The nan cases matter because every ordered comparison with NaN is false, so a check that
    // only looks for values below 0 or above 1 would let them through.
    const std::pair<const char*, const char*> cases[] = {
        {"1 down 0.5\n", "line 1"},
        {"1 back\nx down 0 0\n", "line 2"},
        {"1 back\n2 back\n3 jump\n", "line 3"},
        {"0 back\n", "line 1"},
        {"4 down 1.5 0\n", "line 1"},
        {"4 down nan 0.5\n", "line 1"},
        {"4 move 0.5 NAN\n", "line 1"},
        {"4 up inf 0.5\n", "line 1"},
        {"4 up 0.5 -inf\n", "line 1"},
        {"4 down -nan 0.5\n", "line 1"},
        {"4 tap\n", "line 1"},
        {"4 back now\n", "line 1"},
        {"4 key\n", "line 1"},
        {"4 key escape\n", "line 1"},
        {"1 back\n4 leave 10\n", "line 2"},
        {"4 return now\n", "line 1"},
    };
    for (auto [text, where] : cases) {
        auto r = InputScript::Parse(text);
        EXPECT_FALSE(r.ok) << text;
        // Searching backwards from position 0 can match only at the start, so the error has to
        // begin with the line number.
        EXPECT_EQ(r.error.rfind(where, 0), 0u) << r.error;
    }
}

TEST(InputScriptTest, FeedsThePointerInScreenPixelsFromTheBottomLeft) {
    Input::Reset();
    auto parsed = InputScript::Parse("2 down 0.25 0.25\n3 up 0.5 1\n");
    InputScript script(parsed.events);
    Input::BeginFrame();
    script.Apply(1, 400, 800);
    EXPECT_FALSE(Input::GetPointer());
    Input::BeginFrame();
    script.Apply(2, 400, 800);
    EXPECT_TRUE(Input::GetPointerDown());
    // Scripts measure y from the top, Input from the bottom: x is 0.25 * 400 = 100 and y is (1 -
    // 0.25) * 800 = 600.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, 600));
    Input::BeginFrame();
    script.Apply(3, 400, 800);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(200, 0));
    EXPECT_TRUE(script.Finished());
}

TEST(InputScriptTest, TapPressesAtTheResolvedNodeAndReleasesNextFrame) {
    Input::Reset();
    // The resolver answers in screen pixels, which the tap uses unchanged: y stays 20, with no
    // flip against the height of 100.
    TapResolver::Set([](const std::string& name) -> std::optional<glm::vec2> {
        if (name == "Here") return glm::vec2(10, 20);
        return std::nullopt;
    });
    InputScript script(InputScript::Parse("5 tap Here\n").events);
    Input::BeginFrame();
    script.Apply(5, 100, 100);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(10, 20));
    Input::BeginFrame();
    script.Apply(6, 100, 100);
    // The script has no line for frame 6; the release comes from the tap itself, one frame after
    // its press.
    EXPECT_TRUE(Input::GetPointerUp());
    // The resolver is global, so it is cleared to keep this lambda from answering taps in later
    // tests.
    TapResolver::Set(nullptr);
}

TEST(InputScriptTest, AKeyGoesDownForItsFrameOnly) {
    auto r = InputScript::Parse("3 key f12\n4 key space\n");
    ASSERT_TRUE(r.ok) << r.error;
    InputScript script(r.events);
    Input::Reset();
    // Frames 1 to 5 cover the time before, during and after both keys; at frame 4 F12 must already
    // read false while Space reads true.
    for (int frame = 1; frame <= 5; ++frame) {
        Input::BeginFrame();
        script.Apply(frame, 100, 100);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::F12), frame == 3) << frame;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), frame == 4) << frame;
    }
    Input::Reset();
}
