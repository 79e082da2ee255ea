/*
 * Builds one Box2D circle from radius and offset, with the scaled radius floored at Box2D's linear
 * slop so that radius 0 still makes a fixture.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>

#include <box2d/box2d.h>

namespace engine {

void CircleCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    MarkShapeDirty();
}

void CircleCollider::BuildShapes() {
    b2CircleShape shape;
    glm::vec2 c = ToBody(Offset());
    shape.m_p.Set(c.x, c.y);
    shape.m_radius = std::max(radius_ * RadiusScale(), b2_linearSlop);
    AddShape(shape);
}

}  // namespace engine
