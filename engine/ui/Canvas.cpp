/*
 * Turns a screen size into a scale factor and registers the canvas with its scene's EventSystem
 * while enabled; IsRootCanvas tells that system which entries to lay out.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"

namespace engine {

float Canvas::ScaleFactorFor(glm::vec2 screen) const {
    glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    if (screen.x <= 0 || screen.y <= 0) return 1.0f;
    float sx = screen.x / ref.x, sy = screen.y / ref.y;
    switch (scaleMode) {
        case ScaleMode::Expand:
            return std::min(sx, sy);
        case ScaleMode::Shrink:
            return std::max(sx, sy);
        case ScaleMode::MatchWidthOrHeight: {
            float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Averaging logarithms balances opposite ratios: sx 2, sy 0.5 and t 0.5 give 2^0 = 1,
            // not 1.25.
            return std::exp2(std::log2(sx) * (1.0f - t) + std::log2(sy) * t);
        }
    }
    return 1.0f;
}

bool Canvas::IsRootCanvas() const {
    // A disabled canvas above does not count, so this one can still be a root.
    for (Node* n = GetNode()->Parent(); n; n = n->Parent())
        for (Canvas* c : n->GetComponents<Canvas>())
            if (c->Enabled()) return false;
    return true;
}

void Canvas::OnEnable() {
    if (Scene* scene = GetScene()) scene->Service<EventSystem>().RegisterCanvas(this);
}

void Canvas::OnDisable() {
    // FindService avoids creating an event system just to leave it.
    if (Scene* scene = GetScene())
        if (auto* events = scene->FindService<EventSystem>()) events->UnregisterCanvas(this);
}

}  // namespace engine
