/*
 * Derives a node's local scale from its laid-out size and the wanted aspect. RequestUpdate starts
 * from the current scale and replaces only the axes its mode controls, so z is always kept. Ratio
 * turns a zero divisor into 0.
 */
#include "game/lib/AspectFitterScale.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
float Ratio(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
}  // namespace

void AspectFitterScale::RequestUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The laid-out size: anchors and size delta, before this node's scale.
    const float w = rect->Rect().Width(), h = rect->Rect().Height();
    glm::vec3 s = GetNode()->LocalScale();
    switch (aspect_mode) {
        case AspectMode::WidthControlsHeight:
            // A 200 x 50 rectangle at aspect 2 should show 100 high, so scale.y becomes 100 / 50 =
            // 2.
            s.y = aspect == 0.0f ? 0.0f : Ratio(w / aspect, h);
            break;
        case AspectMode::HeightControlsWidth:
            s.x = Ratio(h * aspect, w);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            engine::Node* parent = GetNode()->Parent();
            auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
            if (!parentRect) return;
            const float W = parentRect->Rect().Width(), H = parentRect->Rect().Height();
            const float c = h * aspect;
            const float d = Ratio(c, w), e = Ratio(H, h), f = Ratio(W, c);
            // d first brings the width to the aspect, then k sizes both axes. With 200 x 100,
            // aspect 1 and a 400 x 300 parent, d is 0.5, e is 3 and f is 4: fitting takes 3 and
            // shows 300 x 300, enveloping takes 4 and shows 400 x 400.
            const float k =
                aspect_mode == AspectMode::FitInParent ? std::min(e, f) : std::max(e, f);
            s = {d * k, k, s.z};
            break;
        }
        case AspectMode::None:
            return;
    }
    if (s != GetNode()->LocalScale()) GetNode()->SetLocalScale(s);
}

}  // namespace game
