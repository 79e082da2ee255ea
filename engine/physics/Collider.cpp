/*
 * Holds a collider's settings and keeps them in step with its Box2D fixtures. Geometry changes
 * queue the collider with the world, which later has the subclass's BuildShapes add fixtures
 * through AddShape. Trigger, density, material and layer changes are written straight to the
 * existing fixtures, with no rebuild. The fixtures sit either on a static body the collider owns
 * or on an attached Rigidbody's body, and DestroyFixtures undoes both cases.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The engine state isn't listed here, so it takes its header defaults and the copy starts unbuilt
// and in no world list.
Collider::Collider(const Collider& other)
    : Component(other),
      offset_(other.offset_),
      isTrigger_(other.isTrigger_),
      density_(other.density_),
      sharedMaterial_(other.sharedMaterial_),
      ownMaterial_(other.ownMaterial_ ? std::make_shared<PhysicsMaterial>(*other.ownMaterial_)
                                      : nullptr) {}

// A body or a pending slot means the world may still hold a pointer to this collider, so it has to
// be removed before the memory goes.
Collider::~Collider() {
    if (world_ && (body_ || pendingSlot_ >= 0)) world_->RemoveCollider(this);
}

ContactEvents Collider::WantedContacts() const {
    // No detour through the body for the usual case, a body's own collider.
    unsigned bits = GetNode()->HandledContacts();
    // bodyNode_ is null when the body sits on this same node, so its flags aren't read twice.
    if (bodyNode_) bits |= bodyNode_->HandledContacts();
    return ContactEvents(bits);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(*this)) w->MarkColliderPending(this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

// A disabled collider needs no queueing: OnEnable queues it, and the rebuild then reads the stored
// settings.
void Collider::MarkShapeDirty() {
    if (world_ && IsActiveAndEnabled()) world_->MarkColliderPending(this);
}

void Collider::SetOffset(const glm::vec2& offset) {
    offset_ = offset;
    MarkShapeDirty();
}

void Collider::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
}

void Collider::SetDensity(float density) {
    density_ = std::max(0.0f, density);
    for (b2Fixture* f : fixtures_) f->SetDensity(density_);
    // Box2D doesn't recompute a body's mass when a fixture's density changes, so the world is told
    // to.
    if (attached_ && world_) world_->MarkMassDirty(attached_);
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) {
    sharedMaterial_ = std::move(material);
    ownMaterial_.reset();
    ApplyMaterial();
}

// SetSharedMaterial drops the own material, so don't keep this reference across that call.
PhysicsMaterial& Collider::Material() {
    if (!ownMaterial_)
        ownMaterial_ = sharedMaterial_ ? std::make_shared<PhysicsMaterial>(*sharedMaterial_)
                                       : std::make_shared<PhysicsMaterial>();
    return *ownMaterial_;
}

float Collider::Friction() const {
    if (ownMaterial_) return ownMaterial_->Friction();
    return sharedMaterial_ ? sharedMaterial_->Friction() : PhysicsMaterial::kDefaultFriction;
}

float Collider::Bounciness() const {
    if (ownMaterial_) return ownMaterial_->Bounciness();
    return sharedMaterial_ ? sharedMaterial_->Bounciness() : 0.0f;
}

void Collider::ApplyMaterial() {
    float friction = Friction(), bounciness = Bounciness();
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction);
        f->SetRestitution(bounciness);
    }
}

// The `any` flag makes the first box replace the zero start value. Without it the origin would be
// merged in, and a shape spanning (3, 3) to (4, 4) would report a minimum of (0, 0).
void Collider::Bounds(glm::vec2& min, glm::vec2& max) const {
    min = max = glm::vec2(0.0f);
    bool any = false;
    for (b2Fixture* f : fixtures_) {
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            glm::vec2 lo(box.lowerBound.x, box.lowerBound.y),
                hi(box.upperBound.x, box.upperBound.y);
            min = any ? glm::min(min, lo) : lo;
            max = any ? glm::max(max, hi) : hi;
            any = true;
        }
    }
}

bool Collider::OverlapPoint(const glm::vec2& point) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
    return false;
}

// Takes the point to world space, drops z, subtracts the body's position and turns the rest back
// by the body's angle. With the body at (2, 0) turned 90 degrees, world point (2, 3) becomes (3,
// 0).
glm::vec2 Collider::ToBody(const glm::vec2& local) const {
    glm::vec4 w = localToWorld_ * glm::vec4(local.x, local.y, 0.0f, 1.0f);
    float dx = w.x - bodyX_, dy = w.y - bodyY_;
    return {bodyCos_ * dx + bodySin_ * dy, -bodySin_ * dx + bodyCos_ * dy};
}

// Column lengths are never negative, so a mirrored node keeps a positive radius, and a turn about
// y doesn't shrink it.
float Collider::RadiusScale() const {
    return std::max(glm::length(glm::vec3(localToWorld_[0])),
                    glm::length(glm::vec3(localToWorld_[1])));
}

// The layer is stored as it is, not shifted into a mask, and is cut to 16 bits.
void Collider::SetLayer(int layer) {
    layer_ = layer;
    for (b2Fixture* f : fixtures_) {
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = uint16_t(layer);
        f->SetFilterData(filter);  // re-filters the fixture's contacts
    }
}

void Collider::AddShape(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    // The world's contact filter reads the layer here: Box2D hands it the
    // fixtures, and a trip to the collider for every candidate pair costs a
    // cache miss each (the filter's own bits are not used otherwise).
    def.filter.categoryBits = uint16_t(layer_);
    def.density = density_;
    def.friction = Friction();
    def.restitution = Bounciness();
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // CreateFixture clones the shape, so BuildShapes can pass locals. body_ must already be set.
    fixtures_.push_back(body_->CreateFixture(&def));
}

// Leaves pendingSlot_ alone, so a queued rebuild stays queued.
void Collider::DestroyFixtures(bool bodyGoes) {
    if (!body_) {
        fixtures_.clear();
        return;
    }
    // Destroying an owned static body destroys its fixtures too, so they aren't removed one by
    // one.
    if (ownsBody_) {
        if (world_) {
            world_->world_->DestroyBody(body_);
            world_->staticColliders_.Remove(this);
        }
        ownsBody_ = false;
    } else {
        // A body that goes takes its fixtures (and their contacts) along in
        // one pass; one by one, each would walk the body's contacts and
        // recompute its mass.
        if (!bodyGoes) {
            for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
            if (attached_) {
                // Skipped when the body goes: its colliders_ list then still holds this collider,
                // and emptying it is left to the caller.
                std::erase(attached_->colliders_, this);
                if (world_) world_->MarkMassDirty(attached_);
            }
        }
        if (world_) world_->compoundColliders_.Remove(this);
    }
    // These pointers are stale by now on every path. The null body_ also makes a second call
    // return early.
    fixtures_.clear();
    body_ = nullptr;
    attached_ = nullptr;
    bodyNode_ = nullptr;
}

}  // namespace engine
