/*
 * Blends two colours per channel, stopping at either end colour.
 */
#include "engine/render/Color.h"

#include <algorithm>

namespace engine {

Color LerpColor(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

}  // namespace engine
