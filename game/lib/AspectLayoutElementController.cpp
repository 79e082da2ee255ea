/*
 * Feeds a rectangle's laid-out size back into its layout element as a minimum on the other axis,
 * using cacheSize to tell when there is new work.
 */
#include "game/lib/AspectLayoutElementController.h"

#include "engine/core/Node.h"

namespace game {

void AspectLayoutElementController::RequestUpdate() {
    // The components are looked up once only, so both must be on the node by the first call.
    if (!looked_) {
        looked_ = true;
        cacheLayoutElement = GetNode()->GetComponent<engine::LayoutElement>();
        cacheTransform = GetNode()->GetComponent<engine::RectTransform>();
    }
    engine::LayoutElement* element = cacheLayoutElement.Get();
    engine::RectTransform* rect = cacheTransform.Get();
    if (!element || !rect) return;
    const glm::vec2 size = rect->Rect().Size();
    const glm::vec2 d = size - cacheSize;
    // Compares squared lengths, so 1e-10 means a move of 0.00001 units. A change of aspect or mode
    // alone doesn't pass this check.
    if (glm::dot(d, d) < 1e-10f) return;
    cacheSize = size;
    if (aspect_mode == AspectMode::WidthControlsHeight)
        element->minHeight = aspect == 0.0f ? 0.0f : size.x / aspect;
    else if (aspect_mode == AspectMode::HeightControlsWidth)
        element->minWidth = size.y * aspect;
}

}  // namespace game
