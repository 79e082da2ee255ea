/*
 * Carries a world position through screen space into the parent rectangle's local space, then
 * rewrites it as an anchored position.
 */
#include "game/lib/Conv3d2d.h"

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

void Conv3d2d::Update() {
    engine::Node* world = target.Get();
    engine::Camera* camera = engine::Camera::Main();
    auto* rect = GetNode()->GetComponent<engine::RectTransform>();
    engine::Node* parentNode = GetNode()->Parent();
    auto* parent = parentNode ? parentNode->GetComponent<engine::RectTransform>() : nullptr;
    if (!world || !camera || !rect || !parent) return;

    const glm::vec3 screen = camera->WorldToScreenPoint(world->Position());
    const glm::vec2 local = parent->ScreenToLocal({screen.x, screen.y});
    // anchoredPosition counts from the pivot's place in the anchor box.
    const glm::vec2 size = parent->Rect().Size();
    const glm::vec2 boxMin = parent->Rect().min + rect->anchorMin * size;
    const glm::vec2 boxMax = parent->Rect().min + rect->anchorMax * size;
    // The pivot picks its reference point inside the anchor box, and the offset is measured from
    // there. With a parent from (-200, -100) sized 400 x 200 and both anchors at (0, 0), the box
    // is the point (-200, -100), so local (50, 20) gives (250, 120).
    rect->anchoredPosition = local - glm::mix(boxMin, boxMax, rect->pivot);
}

}  // namespace game
