#pragma once
// Random numbers: one global generator plus generators whose whole state can
// be saved and restored (a replay, a deterministic shuffle). xoshiro128**:
// small state, good quality, and the same sequence on every platform.
#include <array>
#include <cstdint>

namespace engine {

class Random {
  public:
    using State = std::array<uint32_t, 4>;

    explicit Random(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    State GetState() const { return s_; }
    void SetState(const State& state);

    uint32_t NextU32();
    // [0, 1]
    float Value();
    // [min, max) for ints (min when max <= min), [min, max] for floats.
    int Range(int min, int max);
    float Range(float min, float max);

    // The generator everything shares unless it needs its own.
    static Random& Global();

  private:
    State s_{};
};

}  // namespace engine
