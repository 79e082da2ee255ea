/*
 * Checks that a generator given a saved state goes on with the same draws, and that integer and
 * float ranges keep to their bounds.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RandomTest, SavedStateReplaysTheSameSequence) {
    Random a(42);
    for (int i = 0; i < 10; ++i) a.NextU32();
    Random::State saved = a.GetState();
    int first[5];
    for (int& v : first) v = a.Range(0, 100);
    Random b(7);
    // The state must override seed 7.
    b.SetState(saved);
    for (int v : first) EXPECT_EQ(b.Range(0, 100), v);
}

TEST(RandomTest, RangesStayInBounds) {
    Random r(1);
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        float f = r.Range(2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 3.0f);
    }
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 1), 5);
}
