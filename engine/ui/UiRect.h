#pragma once
// An axis-aligned rectangle of the UI, by its corners. In canvas and screen
// space y grows upwards (the origin is the bottom-left corner), as for Input.
#include <glm/glm.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Edges included on the min side only, so two rectangles that touch
    // never both contain a point on their shared edge.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }

    static UiRect FromPositionSize(glm::vec2 position, glm::vec2 size) {
        return {position, position + size};
    }
};

}  // namespace engine
