/*
 * Builds a capsule from radius, height and axis as two end circles joined by a box, or as a single
 * circle. Setters clamp lengths to 0 or more and mark the shape dirty for a later rebuild.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/ShapeBuilding.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(0.0f, height);
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(Axis axis) {
    direction_ = axis;
    MarkShapeDirty();
}

void CapsuleCollider::BuildShapes() {
    float r = std::max(radius_ * RadiusScale(), b2_linearSlop);
    glm::vec2 o = Offset();
    // Distance from the centre to each cap's centre: height 2 and radius 0.5 give 0.5, so the tips
    // land at ±1. A height under twice the radius gives 0, hence one circle.
    float half = std::max(0.0f, height_ * 0.5f - radius_);
    auto circle = [&](const glm::vec2& local) {
        b2CircleShape shape;
        glm::vec2 c = ToBody(local);
        shape.m_p.Set(c.x, c.y);
        shape.m_radius = r;
        AddShape(shape);
    };
    if (direction_ == Axis::Z || half < 1e-4f) {
        circle(o);
        return;
    }
    glm::vec2 axis = direction_ == Axis::X ? glm::vec2(1, 0) : glm::vec2(0, 1);
    glm::vec2 side(-axis.y, axis.x);
    circle(o + axis * half);
    circle(o - axis * half);
    // The corners use the unscaled radius_ because ToBody applies the node's scale; r already
    // includes it.
    std::vector<glm::vec2> box = {
        ToBody(o - axis * half - side * radius_), ToBody(o + axis * half - side * radius_),
        ToBody(o + axis * half + side * radius_), ToBody(o - axis * half + side * radius_)};
    b2PolygonShape shape;
    if (physics_detail::MakeConvex(box, shape)) AddShape(shape);
}

}  // namespace engine
