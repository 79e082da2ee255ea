#pragma once
// A copy of a live Box2D world in a world of its own, with nothing of the
// engine behind it: the benchmarks' "raw Box2D" side for a scene the game
// built. Bodies keep their type, pose, velocities, damping, gravity scale,
// flags, sleep state and mass data (the engine sets masses by hand); fixtures
// keep their shape, density, friction, bounce and sensor flag; the joints the
// engine makes (revolute for hinges and frozen positions, weld for fixed
// joints, wheel for a frozen axis) keep their anchors, limits and motors.
//
// The game animates its kinematic bodies (a standing ragdoll's limbs follow
// its animator and the body they hang from) and places some dynamic ones by
// hand (a flyer's root on its route, see SetPlaced); Step puts the copy's
// where the source's are before stepping, as the engine's sync and its
// MovePosition do.
//
// Box2D's speed depends on its history as well as its bodies: a world filled
// in one go has its contacts, edge lists and tree in creation order, and
// steps a quarter faster than the same bodies in a world that was filled drop
// by drop (measured on the stage with 900 drops; the gap closes over hundreds
// of steps). So the copy can follow its source while the scene is built:
// Sync once after every source step (bodies and joints that came are copied,
// those that went are removed, and every body takes the source's state), then
// Step, and both worlds come to the timing with the same history. A Sync
// puts bodies in place with SetTransform, which re-fits a moving body's
// broad-phase box without the look-ahead Box2D's own step gives it: let both
// worlds take a few steps after the last Sync before timing them.
//
// The engine filters pairs by the colliders' layers through a contact filter;
// the copy gets the same matrix as Box2D's own category and mask bits, which
// needs every layer in use below 16 (Sync fails otherwise).
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsLayers.h"

namespace bench {

class RawBox2DCopy {
  public:
    // Brings the copy level with `from`. False, with a message, for what the
    // copy can't carry over.
    bool Sync(b2World& from, std::string& error) {
        if (!world_) {
            world_ = std::make_unique<b2World>(from.GetGravity());
            world_->SetAllowSleeping(from.GetAllowSleeping());
            world_->SetWarmStarting(from.GetWarmStarting());
            world_->SetSubStepping(from.GetSubStepping());
        }
        world_->SetContinuousPhysics(from.GetContinuousPhysics());
        epoch_++;
        // Joints first: a body that goes takes its joints along.
        for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
            auto it = joints_.find(j);
            if (it != joints_.end() && it->second.a == j->GetBodyA() &&
                it->second.b == j->GetBodyB()) {
                it->second.seen = epoch_;
                continue;
            }
            if (it != joints_.end()) RemoveJoint(it);
        }
        for (auto it = joints_.begin(); it != joints_.end();)
            it = it->second.seen == epoch_ ? std::next(it) : RemoveJoint(it);

        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            auto it = bodies_.find(b);
            if (it != bodies_.end() && !SameFixtures(it->second, b)) {
                DestroyBody(it->second.copy);
                bodies_.erase(it);
                it = bodies_.end();
            }
            if (it == bodies_.end()) {
                b2Body* copy = CopyBody(b, error);
                if (!copy) return false;
                it = bodies_.emplace(b, Body{copy, b->GetFixtureList(), FixtureCount(b), 0}).first;
            }
            it->second.seen = epoch_;
            CopyState(b, it->second.copy);
        }
        for (auto it = bodies_.begin(); it != bodies_.end();) {
            if (it->second.seen == epoch_) {
                ++it;
                continue;
            }
            DestroyBody(it->second.copy);
            it = bodies_.erase(it);
        }

        kinematic_.clear();
        placed_.clear();
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() == b2_kinematicBody)
                kinematic_.push_back({b, bodies_.at(b).copy});
            else if (placedSources_.count(b))
                placed_.push_back({b, bodies_.at(b).copy});
        }

        for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
            if (joints_.count(j)) continue;
            b2Joint* copy = CopyJoint(j, error);
            if (!copy) return false;
            Joint entry{copy, j->GetBodyA(), j->GetBodyB(), epoch_, -1};
            // Breakable joints break here as in the engine's step.
            if (auto* ej = reinterpret_cast<engine::Joint*>(j->GetUserData().pointer))
                if (!std::isinf(ej->BreakForce()) || !std::isinf(ej->BreakTorque())) {
                    entry.breakable = int(breakable_.size());
                    breakable_.push_back({copy, ej->BreakForce(), ej->BreakTorque()});
                }
            joints_.emplace(j, entry);
        }
        return true;
    }

    // Dynamic bodies of the source that the game places by hand every step
    // (a flyer's root on its route): from the next Sync on, the copy puts its
    // twins where they are before each step, as a game on raw Box2D would
    // place them. Replaces the set given before.
    void SetPlaced(const std::vector<const b2Body*>& sources) {
        placedSources_ = {sources.begin(), sources.end()};
    }

    // One step as the engine takes it: the kinematic bodies are put where the
    // source's are (the game animates them: a standing ragdoll's limbs follow
    // its animator and the body they hang from), so are the placed dynamic
    // ones (see SetPlaced), Box2D's step, the joints
    // whose reaction went over their limits go, and the pose of every body
    // that can move is read, as any game reads them to draw its bodies (the
    // engine's write-back does that and more).
    void Step(float dt, int velocityIterations, int positionIterations) {
        for (auto [source, copy] : kinematic_) {
            if (copy->GetPosition() != source->GetPosition() ||
                copy->GetAngle() != source->GetAngle())
                copy->SetTransform(source->GetPosition(), source->GetAngle());
            copy->SetLinearVelocity(source->GetLinearVelocity());
            copy->SetAngularVelocity(source->GetAngularVelocity());
            if (source->IsAwake()) copy->SetAwake(true);
        }
        for (auto [source, copy] : placed_) {
            if (copy->GetPosition() != source->GetPosition() ||
                copy->GetAngle() != source->GetAngle()) {
                copy->SetTransform(source->GetPosition(), source->GetAngle());
                copy->SetAwake(true);
            }
        }
        world_->Step(dt, velocityIterations, positionIterations);
        const float invDt = 1.0f / dt;
        for (Breakable& k : breakable_) {
            if (!k.joint) continue;
            if (k.joint->GetReactionForce(invDt).Length() > k.force ||
                std::abs(k.joint->GetReactionTorque(invDt)) > k.torque) {
                for (auto& [source, entry] : joints_)
                    if (entry.copy == k.joint) entry.copy = nullptr;
                world_->DestroyJoint(k.joint);
                k.joint = nullptr;
            }
        }
        poses_.clear();
        for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
            if (b->GetType() != b2_staticBody) poses_.push_back({b->GetTransform(), b->GetAngle()});
    }

    struct Pose {
        b2Transform transform;
        float angle;
    };
    // Every movable body's pose after the last Step, in the world's body order.
    const std::vector<Pose>& Poses() const { return poses_; }

    b2World& World() { return *world_; }

  private:
    struct Body {
        b2Body* copy;
        const b2Fixture* firstFixture;  // tells a new body at a freed address apart
        int fixtureCount;
        unsigned seen;
    };
    struct Joint {
        b2Joint* copy;
        const b2Body* a;
        const b2Body* b;
        unsigned seen;
        int breakable;
    };
    struct Breakable {
        b2Joint* joint;
        float force, torque;
    };

    static int FixtureCount(const b2Body* b) {
        int n = 0;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) n++;
        return n;
    }
    static bool SameFixtures(const Body& e, const b2Body* b) {
        return e.firstFixture == b->GetFixtureList() && e.fixtureCount == FixtureCount(b);
    }

    std::unordered_map<const b2Joint*, Joint>::iterator RemoveJoint(
        std::unordered_map<const b2Joint*, Joint>::iterator it) {
        if (it->second.breakable >= 0) {
            Breakable& k = breakable_[size_t(it->second.breakable)];
            if (k.joint) world_->DestroyJoint(k.joint);
            k.joint = nullptr;
        } else if (it->second.copy) {
            world_->DestroyJoint(it->second.copy);
        }
        return joints_.erase(it);
    }

    // Box2D takes the body's joints along: their records go first.
    void DestroyBody(b2Body* copy) {
        for (b2JointEdge* e = copy->GetJointList(); e; e = e->next)
            for (auto it = joints_.begin(); it != joints_.end(); ++it)
                if (it->second.copy && it->second.copy == e->joint) {
                    if (it->second.breakable >= 0)
                        breakable_[size_t(it->second.breakable)].joint = nullptr;
                    joints_.erase(it);
                    break;
                }
        world_->DestroyBody(copy);
    }

    b2Body* CopyBody(const b2Body* b, std::string& error) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.allowSleep = b->IsSleepingAllowed();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.enabled = b->IsEnabled();
        b2Body* copy = world_->CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();  // CreateFixture clones it
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            if (auto* c = reinterpret_cast<engine::Collider*>(
                    const_cast<b2Fixture*>(f)->GetUserData().pointer)) {
                const int layer = c->GetNode()->Layer();
                if (layer >= 16) {
                    error = "layer " + std::to_string(layer) + " is beyond Box2D's 16 categories";
                    return nullptr;
                }
                fd.filter.categoryBits = uint16_t(1u << layer);
                fd.filter.maskBits = uint16_t(engine::PhysicsLayers::CollisionMask(layer));
            }
            copy->CreateFixture(&fd);
        }
        return copy;
    }

    static void CopyState(const b2Body* b, b2Body* copy) {
        if (copy->GetType() != b->GetType()) copy->SetType(b->GetType());
        if (copy->IsFixedRotation() != b->IsFixedRotation())
            copy->SetFixedRotation(b->IsFixedRotation());
        if (copy->IsEnabled() != b->IsEnabled()) copy->SetEnabled(b->IsEnabled());
        if (copy->GetPosition() != b->GetPosition() || copy->GetAngle() != b->GetAngle())
            copy->SetTransform(b->GetPosition(), b->GetAngle());
        copy->SetLinearVelocity(b->GetLinearVelocity());
        copy->SetAngularVelocity(b->GetAngularVelocity());
        copy->SetLinearDamping(b->GetLinearDamping());
        copy->SetAngularDamping(b->GetAngularDamping());
        copy->SetGravityScale(b->GetGravityScale());
        if (b->GetType() == b2_dynamicBody) {
            b2MassData have, want;
            copy->GetMassData(&have);
            b->GetMassData(&want);
            if (have.mass != want.mass || have.I != want.I || have.center != want.center)
                copy->SetMassData(&want);
        }
        for (const b2Fixture *f = b->GetFixtureList(), *g = copy->GetFixtureList(); f && g;
             f = f->GetNext(), g = g->GetNext()) {
            auto* h = const_cast<b2Fixture*>(g);
            if (g->GetFriction() != f->GetFriction()) h->SetFriction(f->GetFriction());
            if (g->GetRestitution() != f->GetRestitution()) h->SetRestitution(f->GetRestitution());
            if (g->IsSensor() != f->IsSensor()) h->SetSensor(f->IsSensor());
        }
        copy->SetAwake(b->IsAwake());
    }

    b2Joint* CopyJoint(b2Joint* j, std::string& error) {
        b2Body* a = bodies_.at(j->GetBodyA()).copy;
        b2Body* b = bodies_.at(j->GetBodyB()).copy;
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
                return world_->CreateJoint(&def);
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
                return world_->CreateJoint(&def);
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
                return world_->CreateJoint(&def);
            }
            default:
                error = "a joint of Box2D type " + std::to_string(int(j->GetType())) +
                        " the copy does not know";
                return nullptr;
        }
    }

    std::unique_ptr<b2World> world_;
    std::unordered_map<const b2Body*, Body> bodies_;
    std::unordered_map<const b2Joint*, Joint> joints_;
    std::vector<Breakable> breakable_;
    std::vector<std::pair<const b2Body*, b2Body*>> kinematic_;  // as of the last Sync
    std::unordered_set<const b2Body*> placedSources_;
    std::vector<std::pair<const b2Body*, b2Body*>> placed_;  // as of the last Sync
    unsigned epoch_ = 0;
    std::vector<Pose> poses_;
};

}  // namespace bench
