/*
 * Supplies the defaults for drawable elements: a tinted colour, an empty mesh and a rectangular
 * hit test.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::DrawColor(const UiDrawContext& context) const {
    Color c = color * tint;
    // Group alpha fades only the alpha channel: 0.8 under a group of 0.5 gives 0.4.
    c.a *= context.groupAlpha;
    return c;
}

void Graphic::PopulateMesh(UiMesh&, const UiDrawContext&) {}

bool Graphic::IsRaycastHit(glm::vec2 screenPoint) const {
    RectTransform* rt = GetRectTransform();
    return rt && rt->ScreenRect().Contains(screenPoint);
}

}  // namespace engine
