// The safe area: the screen less its insets, never empty, whatever the insets say.
#include "engine/core/Screen.h"

#include <gtest/gtest.h>

using engine::Screen;

TEST(ScreenTest, TheSafeAreaIsTheScreenLessItsInsets) {
    struct Case {
        engine::SafeInsets in;
        glm::vec4 area;  // x, y from the bottom-left, width, height
    };
    Screen::SetSize(720, 1280);
    for (Case c : {Case{{0, 0, 0, 0}, {0, 0, 720, 1280}}, Case{{88, 68, 0, 0}, {0, 68, 720, 1124}},
                   Case{{0, 0, 30, 50}, {30, 0, 640, 1280}},
                   Case{{-5, -5, 0, 0}, {0, 0, 720, 1280}},      // negative: none
                   Case{{900, 900, 0, 0}, {0, 900, 720, 1}}}) {  // more than the screen
        Screen::SetSafeInsets(c.in);
        EXPECT_EQ(Screen::SafeArea(), c.area) << c.in.top << "," << c.in.bottom;
    }
    Screen::SetSafeInsets({});
    Screen::SetSize(540, 960);
}
