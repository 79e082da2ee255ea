#pragma once
// The water drop template: a node "Bullet" with a Bullet component and its
// look child "body", a dynamic Rigidbody and a CircleCollider on the physics
// layer "Water". (A 3D game would give its drops capsules; on our 2D plane a
// drop is a circle, the shape the gun sets the radius and bounce of.)
//
// The look: every drop draws a soft circle about one and a half times its
// collider, over a darker rim. Rims sit a little farther from the camera than
// fills, so all rims draw before all fills: drops that overlap merge into one
// body of water with one outline, a stream in the air and a pool on the
// ground. The drops fly at the gun's overrideZ (3), behind the blocks at z = 0,
// so a pool sits in its cup instead of over its walls; backgrounds go beyond
// z = 3.1.
#include "engine/core/Node.h"

namespace content {

// The template, inactive, as a child of parent.
engine::Node* BuildDropTemplate(engine::Node* parent);

}  // namespace content
