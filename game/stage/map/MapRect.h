#pragma once
// Rect: an axis-aligned world rectangle, (x, y) its lower-left corner. The
// map's rectangles (MapManager::stageRect and the two derived from it) are
// of this kind; the cameras and the background are fitted from them.
#include <glm/glm.hpp>

namespace game {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(float x_min, float y_min, float x_max, float y_max) {
        return Rect{x_min, y_min, x_max - x_min, y_max - y_min};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + 0.5f * width, y + 0.5f * height}; }

    // Grown by d on every side (negative d shrinks it).
    Rect Expanded(float d) const { return MinMax(x - d, y - d, xMax() + d, yMax() + d); }

    bool operator==(const Rect&) const = default;
};

}  // namespace game
