#pragma once
// VRandom: a random sequence of its own. It runs the engine's generator
// (engine::Random, xoshiro128**) from a private state and puts the global
// generator's state back after every draw, so using it never disturbs anyone
// else's sequence, and two VRandoms with the same seed draw the same numbers.
#include <cstdint>

#include "engine/core/Random.h"

namespace game {

class VRandom {
  public:
    // Seeded from the clock: the low 32 bits of the time in 100 ns ticks.
    VRandom();
    explicit VRandom(int seed) { setSeed(seed); }

    // The state the global generator has right after being seeded with `seed`.
    void setSeed(int seed);
    // The next integer in [min, max); min when max <= min.
    int Range(int min, int max);

    engine::Random::State state{};
};

}  // namespace game
