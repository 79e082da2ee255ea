/*
 * Builds the layout directly in Box2D and steps it by hand, as a baseline to time the engine
 * against. The constructor makes bodies, then joints that look them up by layout index. Step
 * applies the bomb when due, advances the world and removes overloaded joints. The breakable
 * joints and their force limits are parallel arrays, so they must change together.
 */
#include "samples/RawPhysicsSample.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsLayers.h"

namespace engine::samples {

RawPhysicsSample::RawPhysicsSample(const PhysicsSampleLayout& layout)
    : world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), bomb(layout.bomb) {
    // With this off Box2D skips its time-of-impact work, so a fast body can pass through a thin
    // one.
    world->SetContinuousPhysics(false);
    for (const SampleBody& b : layout.bodies) {
        b2BodyDef def;
        def.position.Set(b.position.x, b.position.y);
        def.angle = b.angle * b2_pi / 180.0f;
        def.angularDamping = 0.05f;
        b2FixtureDef fd;
        // The caller supplies both shape objects and gets a pointer to the one filled in. They can
        // be locals because CreateFixture clones the shape. SetAsBox takes half extents, so a 0.8
        // box passes 0.4.
        auto shapeOf = [&](const SampleShape& s, b2PolygonShape& poly,
                           b2CircleShape& circle) -> b2Shape* {
            if (s.kind == SampleShape::Kind::Box) {
                poly.SetAsBox(s.size.x * 0.5f, s.size.y * 0.5f, b2Vec2(s.offset.x, s.offset.y),
                              0.0f);
                return &poly;
            }
            circle.m_radius = s.size.x;
            circle.m_p.Set(s.offset.x, s.offset.y);
            return &circle;
        };
        if (b.type == SampleBody::Type::Static) {
            // One static body per shape, as the engine does.
            for (const SampleShape& s : b.shapes) {
                def.type = b2_staticBody;
                b2Body* body = world->CreateBody(&def);
                b2PolygonShape poly;
                b2CircleShape circle;
                fd.shape = shapeOf(s, poly, circle);
                fd.friction = s.friction;
                fd.restitution = s.bounciness;
                fd.density = 1.0f;
                body->CreateFixture(&fd);
            }
            // Keeps later indices in line with the layout. Joints must therefore name dynamic
            // bodies, or -1 for the world.
            bodies.push_back(nullptr);
            continue;
        }
        def.type = b2_dynamicBody;
        // Holds the layer number itself, not an address; the query in Step reads it back.
        def.userData.pointer = uintptr_t(b.layer);
        def.fixedRotation = b.freezeRotation;
        b2Body* body = world->CreateBody(&def);
        for (const SampleShape& s : b.shapes) {
            b2PolygonShape poly;
            b2CircleShape circle;
            fd.shape = shapeOf(s, poly, circle);
            fd.friction = s.friction;
            fd.restitution = s.bounciness;
            fd.density = 1.0f;
            body->CreateFixture(&fd);
        }
        b2MassData md;
        body->GetMassData(&md);
        // The inertia is scaled before the mass is overwritten, since the ratio needs the old
        // mass. A 0.6 by 0.6 crate weighs 0.36 at density 1, so a mass of 30 scales its inertia by
        // about 83.
        md.I *= b.mass / md.mass;
        md.mass = b.mass;
        body->SetMassData(&md);
        bodies.push_back(body);
    }
    b2BodyDef groundDef;
    b2Body* ground = world->CreateBody(&groundDef);
    for (const SampleJoint& j : layout.joints) {
        b2RevoluteJointDef def;
        b2Body* other = j.connected >= 0 ? bodies[size_t(j.connected)] : ground;
        // Initialize takes the current pose as angle zero, so the limits are relative to how the
        // layout places the bodies.
        def.Initialize(other, bodies[size_t(j.body)], b2Vec2(j.anchor.x, j.anchor.y));
        def.enableLimit = j.useLimits;
        def.lowerAngle = j.lower * b2_pi / 180.0f;
        def.upperAngle = j.upper * b2_pi / 180.0f;
        b2Joint* joint = world->CreateJoint(&def);
        if (j.breakForce > 0.0f) {
            breakable.push_back(joint);
            breakForces.push_back(j.breakForce);
        }
    }
}

// Defined here because the header only forward-declares b2World, and unique_ptr needs the full
// type to delete it.
RawPhysicsSample::~RawPhysicsSample() = default;

void RawPhysicsSample::Step() {
    if (++steps == bomb.step) {
        struct Query final : b2QueryCallback {
            std::vector<b2Body*> hit;
            bool ReportFixture(b2Fixture* f) override {
                b2Body* b = f->GetBody();
                // The bomb's targets: the Default and Enemy layers.
                auto layer = int(b->GetUserData().pointer);
                // Returning true continues the query; false would end it early.
                if (layer != PhysicsLayers::kDefault && layer != PhysicsLayers::kEnemy) return true;
                if (b->GetType() == b2_dynamicBody &&
                    std::find(hit.begin(), hit.end(), b) == hit.end())
                    hit.push_back(b);
                return true;
            }
        } q;
        b2AABB box;
        box.lowerBound.Set(bomb.centre.x - bomb.radius, bomb.centre.y - bomb.radius);
        box.upperBound.Set(bomb.centre.x + bomb.radius, bomb.centre.y + bomb.radius);
        world->QueryAABB(&q, box);
        for (b2Body* b : q.hit) {
            b2Vec2 d = b->GetWorldCenter() - b2Vec2(bomb.centre.x, bomb.centre.y);
            float dist = d.Length();
            // The query covers a square, so bodies in its corners can lie beyond the radius and
            // would get a negative impulse.
            if (dist >= bomb.radius) continue;
            // Aiming from 0.5 below the centre adds lift, while the strength still uses the true
            // distance: at 2 of 5 units, 25 * (1 - 0.4) = 15.
            b2Vec2 dir = b->GetWorldCenter() - b2Vec2(bomb.centre.x, bomb.centre.y - 0.5f);
            dir.Normalize();
            b->ApplyLinearImpulseToCenter(bomb.impulse * (1.0f - dist / bomb.radius) * dir, true);
        }
    }
    world->Step(kSampleStep, kSampleVelocityIterations, kSamplePositionIterations);
    for (size_t i = 0; i < breakable.size();) {
        // Box2D stores impulses, so the inverse step (1 / 0.02 = 50) turns them into a force. This
        // has to follow the world step that produced them.
        if (breakable[i]->GetReactionForce(1.0f / kSampleStep).Length() > breakForces[i]) {
            world->DestroyJoint(breakable[i]);
            // Erasing moves the next joint into slot i, so the index stays put.
            breakable.erase(breakable.begin() + long(i));
            breakForces.erase(breakForces.begin() + long(i));
        } else {
            ++i;
        }
    }
}

}  // namespace engine::samples
