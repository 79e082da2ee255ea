// Test entry point: the log stays quiet on the console unless a test fails
// (gtest prints what matters), and every test binary runs headless.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
