#pragma once
// A copy of a live Box2D world in a world of its own, with nothing of the
// engine behind it: the benchmarks' "raw Box2D" side for a scene the game
// built. Bodies keep their type, pose, velocities, damping, gravity scale,
// flags, sleep state and mass data (the engine sets masses by hand); fixtures
// keep their shape, density, friction, bounce and sensor flag; the joints the
// engine makes (revolute for hinges and frozen positions, weld for fixed
// joints, wheel for a frozen axis) keep their anchors, limits and motors.
//
// The engine filters pairs by the colliders' layers through a contact filter;
// the copy gets the same matrix as Box2D's own category and mask bits, which
// needs every layer in use below 16 (Copy fails otherwise). Contact impulses
// and sleep timers are Box2D's own and start afresh: step both sides a few
// times before timing.
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsLayers.h"

namespace bench {

class RawBox2DCopy {
  public:
    // False, with a message, for what the copy can't carry over.
    bool Copy(b2World& from, std::string& error) {
        world_ = std::make_unique<b2World>(from.GetGravity());
        world_->SetContinuousPhysics(from.GetContinuousPhysics());
        world_->SetAllowSleeping(from.GetAllowSleeping());
        world_->SetWarmStarting(from.GetWarmStarting());
        world_->SetSubStepping(from.GetSubStepping());
        std::unordered_map<const b2Body*, b2Body*> bodies;
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.linearVelocity = b->GetLinearVelocity();
            def.angularVelocity = b->GetAngularVelocity();
            def.linearDamping = b->GetLinearDamping();
            def.angularDamping = b->GetAngularDamping();
            def.allowSleep = b->IsSleepingAllowed();
            def.awake = b->IsAwake();
            def.fixedRotation = b->IsFixedRotation();
            def.bullet = b->IsBullet();
            def.enabled = b->IsEnabled();
            def.gravityScale = b->GetGravityScale();
            b2Body* copy = world_->CreateBody(&def);
            bodies[b] = copy;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();  // CreateFixture clones it
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.restitutionThreshold = f->GetRestitutionThreshold();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                if (auto* c = reinterpret_cast<engine::Collider*>(f->GetUserData().pointer)) {
                    const int layer = c->GetNode()->Layer();
                    if (layer >= 16) {
                        error =
                            "layer " + std::to_string(layer) + " is beyond Box2D's 16 categories";
                        return false;
                    }
                    fd.filter.categoryBits = uint16_t(1u << layer);
                    fd.filter.maskBits = uint16_t(engine::PhysicsLayers::CollisionMask(layer));
                }
                copy->CreateFixture(&fd);
            }
            if (b->GetType() == b2_dynamicBody) {
                b2MassData md;
                b->GetMassData(&md);
                copy->SetMassData(&md);
            }
            copy->SetAwake(b->IsAwake());
        }
        for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
            b2Body* a = bodies[j->GetBodyA()];
            b2Body* b = bodies[j->GetBodyB()];
            b2Joint* copy = nullptr;
            switch (j->GetType()) {
                case e_revoluteJoint: {
                    auto* r = static_cast<b2RevoluteJoint*>(j);
                    b2RevoluteJointDef def;
                    def.bodyA = a;
                    def.bodyB = b;
                    def.collideConnected = r->GetCollideConnected();
                    def.localAnchorA = r->GetLocalAnchorA();
                    def.localAnchorB = r->GetLocalAnchorB();
                    def.referenceAngle = r->GetReferenceAngle();
                    def.enableLimit = r->IsLimitEnabled();
                    def.lowerAngle = r->GetLowerLimit();
                    def.upperAngle = r->GetUpperLimit();
                    def.enableMotor = r->IsMotorEnabled();
                    def.motorSpeed = r->GetMotorSpeed();
                    def.maxMotorTorque = r->GetMaxMotorTorque();
                    copy = world_->CreateJoint(&def);
                    break;
                }
                case e_weldJoint: {
                    auto* w = static_cast<b2WeldJoint*>(j);
                    b2WeldJointDef def;
                    def.bodyA = a;
                    def.bodyB = b;
                    def.collideConnected = w->GetCollideConnected();
                    def.localAnchorA = w->GetLocalAnchorA();
                    def.localAnchorB = w->GetLocalAnchorB();
                    def.referenceAngle = w->GetReferenceAngle();
                    def.stiffness = w->GetStiffness();
                    def.damping = w->GetDamping();
                    copy = world_->CreateJoint(&def);
                    break;
                }
                case e_wheelJoint: {
                    auto* w = static_cast<b2WheelJoint*>(j);
                    b2WheelJointDef def;
                    def.bodyA = a;
                    def.bodyB = b;
                    def.collideConnected = w->GetCollideConnected();
                    def.localAnchorA = w->GetLocalAnchorA();
                    def.localAnchorB = w->GetLocalAnchorB();
                    def.localAxisA = w->GetLocalAxisA();
                    def.enableLimit = w->IsLimitEnabled();
                    def.lowerTranslation = w->GetLowerLimit();
                    def.upperTranslation = w->GetUpperLimit();
                    def.enableMotor = w->IsMotorEnabled();
                    def.motorSpeed = w->GetMotorSpeed();
                    def.maxMotorTorque = w->GetMaxMotorTorque();
                    def.stiffness = w->GetStiffness();
                    def.damping = w->GetDamping();
                    copy = world_->CreateJoint(&def);
                    break;
                }
                default:
                    error = "a joint of Box2D type " + std::to_string(int(j->GetType())) +
                            " the copy does not know";
                    return false;
            }
            // Breakable joints break here as in the engine's step.
            if (auto* ej = reinterpret_cast<engine::Joint*>(j->GetUserData().pointer))
                if (!std::isinf(ej->BreakForce()) || !std::isinf(ej->BreakTorque()))
                    breakable_.push_back({copy, ej->BreakForce(), ej->BreakTorque()});
        }
        return true;
    }

    // One step as the engine takes it: Box2D's step, then the joints whose
    // reaction went over their limits go.
    void Step(float dt, int velocityIterations, int positionIterations) {
        world_->Step(dt, velocityIterations, positionIterations);
        const float invDt = 1.0f / dt;
        for (size_t i = 0; i < breakable_.size();) {
            Breakable& k = breakable_[i];
            if (k.joint->GetReactionForce(invDt).Length() > k.force ||
                std::abs(k.joint->GetReactionTorque(invDt)) > k.torque) {
                world_->DestroyJoint(k.joint);
                k = breakable_.back();
                breakable_.pop_back();
            } else {
                ++i;
            }
        }
    }

    b2World& World() { return *world_; }

  private:
    struct Breakable {
        b2Joint* joint;
        float force, torque;
    };
    std::unique_ptr<b2World> world_;
    std::vector<Breakable> breakable_;
};

}  // namespace bench
