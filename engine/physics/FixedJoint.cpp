/*
 * Makes a Box2D weld joint; Initialize records the bodies' current relative pose, so they must
 * already be placed when Create runs.
 */
#include "engine/physics/FixedJoint.h"

#include <box2d/box2d.h>

namespace engine {

b2Joint* FixedJoint::Create(b2World& world, b2Body* a, b2Body* b, const glm::vec2& worldAnchor,
                            bool /*mirrored*/) {
    b2WeldJointDef def;
    def.Initialize(a, b, b2Vec2(worldAnchor.x, worldAnchor.y));
    def.collideConnected = EnableCollision();
    return world.CreateJoint(&def);
}

}  // namespace engine
