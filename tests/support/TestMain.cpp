// Test entry point: the log stays quiet on the console unless a test fails
// (gtest prints what matters), and every test binary runs headless.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define HOSEPLAY_TSAN 1
#endif
#endif

#ifdef HOSEPLAY_TSAN
#define HOSEPLAY_TSAN_OPTIONS "suppressions=" HOSEPLAY_SOURCE_DIR "/tests/support/tsan.supp"

// ThreadSanitizer asks for its defaults before main, so a test binary finds
// its suppressions however it is started: ctest, a preset or by hand.
extern "C" const char* __tsan_default_options() {
    return HOSEPLAY_TSAN_OPTIONS;
}
#endif

int main(int argc, char** argv) {
    // Set here rather than by the test runner, so that running a binary by
    // hand behaves the same; the games the tests start inherit them. A value
    // already in the environment wins.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef HOSEPLAY_TSAN
    ::setenv("TSAN_OPTIONS", HOSEPLAY_TSAN_OPTIONS, 0);
#endif
    testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
