#pragma once
// Linear range mapping. Nothing is clamped: values outside the first range map
// outside the second. An empty source range maps everything to its start.
namespace game {

class MathUtil {
  public:
    // (value - min) / (max - min), or 0 when the range is empty.
    static float Normalize(float value, float min, float max) {
        float span = max - min;
        return span == 0.0f ? 0.0f : (value - min) / span;
    }
    // The inverse of Normalize: a 0..1 value back into [raw_min, raw_max].
    static float Standardization(float normal_value, float raw_min, float raw_max) {
        return (raw_max - raw_min) * normal_value + raw_min;
    }
    static float Map(float value, float before_min, float before_max, float after_min,
                     float after_max) {
        return (after_max - after_min) * Normalize(value, before_min, before_max) + after_min;
    }
};

}  // namespace game
