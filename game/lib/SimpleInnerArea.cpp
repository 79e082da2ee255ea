/*
 * Each late update compares the screen's aspect with the reference, then writes the node's scale
 * and the rectangle's size delta only where they differ from the wanted values.
 */
#include "game/lib/SimpleInnerArea.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SimpleInnerArea::LateUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float r = float(engine::Screen::Width()) / float(engine::Screen::Height());
    // Compared with a squared distance, so it stands for a difference of 1e-5 units.
    constexpr float kSame = 1e-10f;
    if (r > kReferenceAspect) {
        const float a = kReferenceAspect / r;
        if (GetNode()->LocalScale() != glm::vec3(a, a, 1.0f)) GetNode()->SetLocalScale({a, a, 1});
        const float h = rect->Rect().Height();
        // With a = 0.75 and a parent 1000 high, successive frames add 250, 312.5 and so on towards
        // 333.3.
        const float added = h - a * h;
        s_size = std::to_string(a) + ", " + std::to_string(added);
        if (glm::distance2(rect->sizeDelta, glm::vec2(0.0f, added)) > kSame)
            rect->sizeDelta = {0.0f, added};
    } else {
        if (GetNode()->LocalScale() != glm::vec3(1.0f)) GetNode()->SetLocalScale({1, 1, 1});
        if (glm::distance2(rect->sizeDelta, glm::vec2(0.0f)) > kSame) rect->sizeDelta = {0, 0};
    }
}

}  // namespace game
