/*
 * Produces random integers and floats from four 32-bit words of state. Seeding spreads one 64-bit
 * number over those words, and the range functions all draw through NextU32. Equal states
 * therefore give equal sequences, as long as the calls match.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    // SplitMix64 advances x through its reference, so the second call yields a different value.
    uint64_t a = SplitMix64(x), b = SplitMix64(x);
    s_ = {uint32_t(a), uint32_t(a >> 32), uint32_t(b), uint32_t(b >> 32)};
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state is a fixed point
}

void Random::SetState(const State& state) {
    s_ = state;
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below. The updates build on each other in order: {1, 0, 0, 0}
    // returns 0 and becomes {1, 1, 1, 0}.
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float Random::Value() {
    // Keeps 24 bits, which a float holds exactly; the largest draw divides to exactly 1.
    return float(NextU32() >> 8) / float((1u << 24) - 1);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int. For [-2, 3) the span is 5, and a draw of
    // 0x80000000 gives offset 2, so 0.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Multiply-shift keeps the draw unbiased enough for a game and branch-free.
    return int(int64_t(min) + int64_t((uint64_t(NextU32()) * span) >> 32));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

Random& Random::Global() {
    static Random global(0);
    return global;
}

}  // namespace engine
