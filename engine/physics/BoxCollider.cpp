/*
 * Turns the box's size and offset into one four-cornered Box2D polygon in the body's frame. A new
 * size only marks the shape dirty, and BuildShapes reads it at the next rebuild.
 */
#include "engine/physics/BoxCollider.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/ShapeBuilding.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec2& size) {
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider::BuildShapes() {
    glm::vec2 h = size_ * 0.5f;
    glm::vec2 o = Offset();
    // Each corner is transformed on its own, so turns and uneven scales need no special case. Size
    // (2, 1) at offset 0 starts from corners at x = ±1, y = ±0.5.
    std::vector<glm::vec2> corners = {
        ToBody(o + glm::vec2(-h.x, -h.y)), ToBody(o + glm::vec2(h.x, -h.y)),
        ToBody(o + glm::vec2(h.x, h.y)), ToBody(o + glm::vec2(-h.x, h.y))};
    b2PolygonShape shape;
    if (!physics_detail::MakeConvex(corners, shape)) {
        Log::Warning("BoxCollider on '" + GetNode()->Name() +
                     "' has no area; it collides with nothing");
        return;
    }
    AddShape(shape);
}

}  // namespace engine
