/*
 * Each operation borrows the global generator: it saves the global state, works from its own,
 * keeps the resulting state in this object and restores the saved one.
 */
#include "game/data/VRandom.h"

#include <chrono>

namespace game {

VRandom::VRandom() {
    auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
            std::chrono::system_clock::now().time_since_epoch())
            .count();
    setSeed(int(uint32_t(uint64_t(ticks) & 0xffffffffu)));
}

void VRandom::setSeed(int seed) {
    engine::Random& global = engine::Random::Global();
    const engine::Random::State saved = global.GetState();
    global.Seed(uint64_t(uint32_t(seed)));
    state = global.GetState();
    global.SetState(saved);
}

int VRandom::Range(int min, int max) {
    engine::Random& global = engine::Random::Global();
    const engine::Random::State saved = global.GetState();
    global.SetState(state);
    int value = global.Range(min, max);
    // Kept before the restore so the next draw continues from here; without it each call would
    // start from the same state.
    state = global.GetState();
    global.SetState(saved);
    return value;
}

}  // namespace game
