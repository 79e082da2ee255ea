// PhysicsWorld
//
// Index
//   - contact pairs: one record per touching collider pair, keyed by the two
//     colliders, kept in a vector (delivery order) with a flat hash index
//   - Box2D callbacks: contact filter (layer matrix), begin/end, destruction
//   - registration: bodies, colliders, joints (called by the components)
//   - the step: sync, resolve, step, write back, break joints, deliver
//   - queries and figures
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PairIndex.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PoseMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::IsMirrored;
using physics_detail::PlaneAngle;
using physics_detail::RotationZ;

namespace {

Collider* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}
b2Vec2 ToB2(const glm::vec2& v) {
    return {v.x, v.y};
}

}  // namespace

// ---- contact pairs --------------------------------------------------------------------

namespace {

// One pair of colliders that touch (or stopped touching since the last
// delivery). The stored normal points from a into b.
struct Pair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    Handle<Collider> ha, hb;
    int touching = 0;
    bool isNew = true;
    bool sensor = false;
    bool indexed = true;
    bool exitSent = false;
    // What each side listens to, as last asked (see kListenRecheckSteps).
    ContactEvents wantsA = kNoContactEvents, wantsB = kNoContactEvents;
    int listenStep = -1000;
    // A touching Box2D contact of the pair (null when none is known).
    b2Contact* contact = nullptr;
    // Index into ContactState::enters while the pair is new (-1: nothing
    // captured, nobody listened). Kept apart so that a pair fits a cache line:
    // delivery walks every pair every step.
    int enter = -1;
};

// Captured when a pair began, before the solver ran: velocity of b minus a
// at the first point, and the points (normals from a into b).
struct EnterData {
    glm::vec2 relative{0.0f};
    int count = 0;
    ContactPoint points[b2_maxManifoldPoints];
};

// Velocity of b's material minus a's at a world point.
glm::vec2 RelativeVelocity(const b2Fixture* fa, const b2Fixture* fb, const b2Vec2& p) {
    b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
    b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(p);
    return {vb.x - va.x, vb.y - va.y};
}

// Points of one contact, with normals from `from` into the other collider.
int ContactPoints(b2Contact* contact, const Collider* from, ContactPoint* out, int capacity) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = std::min(contact->GetManifold()->pointCount, capacity);
    // Box2D's normal points from fixture A to fixture B.
    float sign = ColliderOf(contact->GetFixtureA()) == from ? 1.0f : -1.0f;
    for (int i = 0; i < n; ++i) {
        out[i].point = ToGlm(wm.points[i]);
        out[i].normal = ToGlm(wm.normal) * sign;
        out[i].separation = wm.separations[i];
    }
    return n;
}

}  // namespace

struct PhysicsWorld::ContactState {
    std::vector<Pair> pairs;
    physics_detail::PairIndex index;
    std::vector<EnterData> enters;  // for the pairs begun since the last delivery
    Collision collision;            // reused for every delivery
    Trigger trigger;
    std::vector<Component*> targets;

    Pair* Find(const Collider* a, const Collider* b) {
        uint32_t i = index.Find(a, b);
        return i == physics_detail::PairIndex::kNone ? nullptr : &pairs[i];
    }
    void Unindex(Pair& p) {
        if (!p.indexed) return;
        index.Erase(p.a, p.b);
        p.indexed = false;
    }
    // Swap-remove, keeping the index of the moved pair right.
    void RemoveAt(size_t i) {
        Unindex(pairs[i]);
        size_t last = pairs.size() - 1;
        if (i != last) {
            pairs[i] = std::move(pairs[last]);
            if (pairs[i].indexed) index.Set(pairs[i].a, pairs[i].b, uint32_t(i));
        }
        pairs.pop_back();
    }
};

// ---- Box2D callbacks ------------------------------------------------------------------

class PhysicsWorld::Listener final : public b2ContactListener,
                                     public b2ContactFilter,
                                     public b2DestructionListener {
  public:
    explicit Listener(PhysicsWorld& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (!ColliderOf(fa) || !ColliderOf(fb)) return true;
        // The layers the colliders were last filtered with, carried by the
        // fixtures (Collider::SetLayer; SyncPoses keeps them current before
        // each step), and the matrix as of this step: Box2D asks for every
        // new candidate pair, thousands a step in a pile of drops.
        const int a = fa->GetFilterData().categoryBits;
        const int b = fb->GetFilterData().categoryBits;
        return (world_.collisionMasks_[size_t(a)] >> b) & 1u;
    }
    void BeginContact(b2Contact* contact) override { world_.OnBeginContact(contact); }
    void EndContact(b2Contact* contact) override { world_.OnEndContact(contact); }

    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) {
            j->joint_ = nullptr;
            world_.jointsDirty_ = true;
        }
    }
    void SayGoodbye(b2Fixture*) override {}

  private:
    PhysicsWorld& world_;
};

void PhysicsWorld::OnBeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b || a == b) return;
    if (b < a) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    auto& cs = *contacts_;
    if (Pair* p = cs.Find(a, b)) {
        p->touching++;
        if (!p->contact) p->contact = contact;
        return;
    }
    Pair p;
    p.a = a;
    p.b = b;
    p.ha = a;
    p.hb = b;
    p.touching = 1;
    p.sensor = fa->IsSensor() || fb->IsSensor();
    p.contact = contact;
    // Who listens, asked once here for the Enter and the first Stays.
    p.wantsA = a->WantedContacts();
    p.wantsB = b->WantedContacts();
    p.listenStep = stepCount_ + 1;  // the step this one ends
    // The impact is only worth working out for someone who listens (a pile
    // of drops begins hundreds of contacts a step).
    if (!p.sensor && ((p.wantsA | p.wantsB) & kCollisionEnter)) {
        EnterData& e = cs.enters.emplace_back();
        p.enter = int(cs.enters.size()) - 1;
        e.count = ContactPoints(contact, a, e.points, b2_maxManifoldPoints);
        b2Vec2 at = e.count > 0 ? ToB2(e.points[0].point) : fb->GetBody()->GetWorldCenter();
        e.relative = RelativeVelocity(fa, fb, at);
    }
    cs.index.Set(a, b, uint32_t(cs.pairs.size()));
    cs.pairs.push_back(std::move(p));
}

void PhysicsWorld::OnEndContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    if (b < a) std::swap(a, b);
    auto& cs = *contacts_;
    Pair* p = cs.Find(a, b);
    if (!p) return;
    p->touching--;
    if (p->contact == contact) p->contact = nullptr;
    // Outside the step a collider is going away (disabled, destroyed, its
    // body rebuilt): the pair leaves the index now, so that a new collider
    // at the same address starts a pair of its own; its Exit still goes out.
    if (p->touching <= 0 && !inStep_) cs.Unindex(*p);
}

// ---- construction ---------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(*this)),
      contacts_(std::make_unique<ContactState>()) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    world_->SetDestructionListener(listener_.get());
    world_->SetContinuousPhysics(false);
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = world_->CreateBody(&def);
    materialEpoch_ = PhysicsMaterial::Epoch();
    layersVersion_ = PhysicsLayers::Version();
    ReadCollisionMatrix();
}

void PhysicsWorld::ReadCollisionMatrix() {
    for (int layer = 0; layer < PhysicsLayers::kCount; ++layer)
        collisionMasks_[size_t(layer)] = PhysicsLayers::CollisionMask(layer);
}

PhysicsWorld::~PhysicsWorld() {
    // Components still registered (on nodes held outside the scene) forget
    // their Box2D objects; the world frees them all at once.
    for (Rigidbody* b : bodies_) {
        b->body_ = nullptr;
        b->freezeJoint_ = nullptr;
        b->world_ = nullptr;
        for (Collider* c : b->colliders_) {
            c->body_ = nullptr;
            c->fixtures_.clear();
            c->attached_ = nullptr;
            c->bodyNode_ = nullptr;
            c->world_ = nullptr;
        }
        b->colliders_.clear();
    }
    for (Collider* c : staticColliders_) {
        c->body_ = nullptr;
        c->fixtures_.clear();
        c->world_ = nullptr;
    }
    for (Collider* c : pending_) c->world_ = nullptr;
    for (Joint* j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
    }
    // Out of every list, so that a component that outlives the world starts
    // afresh in the next one.
    bodies_.Clear();
    staticColliders_.Clear();
    compoundColliders_.Clear();
    pending_.Clear();
    joints_.Clear();
    massDirty_.Clear();
    movers_.Clear();
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
}

PhysicsWorld* PhysicsWorld::Of(const Component& component) {
    Scene* scene = component.GetScene();
    return scene ? &scene->Service<PhysicsWorld>() : nullptr;
}

// ---- settings -------------------------------------------------------------------------

glm::vec2 PhysicsWorld::Gravity() const {
    return ToGlm(world_->GetGravity());
}
void PhysicsWorld::SetGravity(const glm::vec2& g) {
    world_->SetGravity(ToB2(g));
}
void PhysicsWorld::SetIterations(int velocity, int position) {
    velocityIterations_ = std::max(1, velocity);
    positionIterations_ = std::max(1, position);
}

// ---- registration ---------------------------------------------------------------------

int& PhysicsWorld::BodySlot::Of(Rigidbody& rb) {
    return rb.bodySlot_;
}
int& PhysicsWorld::MassSlot::Of(Rigidbody& rb) {
    return rb.massSlot_;
}
int& PhysicsWorld::MoverSlot::Of(Rigidbody& rb) {
    return rb.moverSlot_;
}
int& PhysicsWorld::ColliderSlot::Of(Collider& c) {
    return c.listSlot_;
}
int& PhysicsWorld::PendingSlot::Of(Collider& c) {
    return c.pendingSlot_;
}
int& PhysicsWorld::JointSlot::Of(Joint& j) {
    return j.jointSlot_;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    Node* node = rb->GetNode();
    glm::vec3 p = node->Position();
    glm::quat q = node->Rotation();
    float angle = PlaneAngle(q);

    b2BodyDef def;
    def.type = rb->kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position.Set(p.x, p.y);
    def.angle = angle;
    def.linearVelocity = ToB2(rb->pendingVelocity_);
    def.angularVelocity = glm::radians(rb->pendingAngularVelocity_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    rb->world_ = this;
    rb->ApplySettings();
    if (rb->collisionDetection_ == CollisionDetection::Continuous) continuousBodies_++;

    rb->poseVersion_ = node->PoseVersion();
    rb->layer_ = node->Layer();
    rb->baseRotation_ = RotationZ(-angle) * q;
    rb->baseIsNodeRotation_ = false;
    rb->writtenZ_ = p.z;
    const b2Transform& xf = rb->body_->GetTransform();
    rb->writtenX_ = xf.p.x;
    rb->writtenY_ = xf.p.y;
    rb->writtenAngle_ = rb->body_->GetAngle();

    int depth = 0;
    for (Node* n = node->Parent(); n; n = n->Parent()) depth++;
    rb->depth_ = depth;
    bodies_.Add(rb, depth);

    MarkCollidersBelow(node);
    MarkMassDirty(rb);
    jointsDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (!rb->body_) return;
    rb->pendingVelocity_ = ToGlm(rb->body_->GetLinearVelocity());
    rb->pendingAngularVelocity_ = glm::degrees(rb->body_->GetAngularVelocity());
    std::vector<Collider*> colliders = std::move(rb->colliders_);
    rb->colliders_.clear();
    for (Collider* c : colliders) {
        c->DestroyFixtures(/*bodyGoes=*/true);
        // Colliders that stay live move to the next body up (or go static).
        if (c->Enabled() && c->GetNode()->ActiveInHierarchy() && c->IsAlive())
            MarkColliderPending(c);
    }
    if (rb->freezeJoint_) {
        world_->DestroyJoint(rb->freezeJoint_);
        rb->freezeJoint_ = nullptr;
    }
    world_->DestroyBody(rb->body_);  // its joints say goodbye
    rb->body_ = nullptr;
    if (rb->collisionDetection_ == CollisionDetection::Continuous) continuousBodies_--;
    bodies_.Remove(rb);
    massDirty_.Remove(rb);
    movers_.Remove(rb);
    jointsDirty_ = true;
}

void PhysicsWorld::MarkMassDirty(Rigidbody* rb) {
    if (rb->body_) massDirty_.Add(rb);
}

void PhysicsWorld::AddMover(Rigidbody* rb) {
    movers_.Add(rb);
}

void PhysicsWorld::MarkColliderPending(Collider* c) {
    c->world_ = this;
    pending_.Add(c);
}

void PhysicsWorld::MarkCollidersBelow(Node* node) {
    node->Walk([this](Node& n) {
        if (!n.ActiveInHierarchy()) return false;
        for (auto& comp : n.Components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()))
                if (c->IsActiveAndEnabled()) MarkColliderPending(c);
        return true;
    });
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    c->DestroyFixtures();
    pending_.Remove(c);
}

void PhysicsWorld::AddJoint(Joint* j) {
    j->world_ = this;
    joints_.Add(j);
    jointsDirty_ = true;
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    if (j->joint_) {
        world_->DestroyJoint(j->joint_);
        j->joint_ = nullptr;
    }
    joints_.Remove(j);
    std::erase(broken_, j);  // empty but while joints break
}

// ---- the step -------------------------------------------------------------------------

void PhysicsWorld::CompactLists() {
    bodies_.Compact();
    staticColliders_.Compact();
    compoundColliders_.Compact();
    joints_.Compact();
}

void PhysicsWorld::SyncTransforms() {
    // Holes left by removals go once they outnumber the items (queries may
    // come between removals); FixedStep squeezes them out every step.
    if (bodies_.Holes() > bodies_.Size() || staticColliders_.Holes() > staticColliders_.Size())
        CompactLists();
    if (layersVersion_ != PhysicsLayers::Version()) {
        layersVersion_ = PhysicsLayers::Version();
        ReadCollisionMatrix();
        RefilterAll();
    }
    // The enemies' overlap queries come several a step, mostly with nothing
    // moved in between.
    if (const uint64_t epoch = Node::ChangeEpoch(); epoch != syncedNodeEpoch_) {
        syncedNodeEpoch_ = epoch;
        SyncPoses();
    }
    ResolvePending();
    if (materialEpoch_ != PhysicsMaterial::Epoch()) {
        materialEpoch_ = PhysicsMaterial::Epoch();
        RefreshMaterials();
    }
}

void PhysicsWorld::SyncPoses() {
    // Layers are set seldom, poses every step: while no layer was set, the
    // walks skip the layer reads (a cache line of each node apart from its pose).
    const bool layersSet = Node::LayerEpoch() != syncedLayerEpoch_;
    syncedLayerEpoch_ = Node::LayerEpoch();
    // Bodies whose node moved since the world last read or wrote it.
    for (Rigidbody* rb : bodies_) {
        Node* node = rb->GetNode();
        // A new layer re-filters the body's own colliders (compound ones are
        // checked below): the node is in hand already, the colliders are not.
        if (layersSet && node->Layer() != rb->layer_) {
            rb->layer_ = node->Layer();
            for (Collider* c : rb->colliders_)
                if (c->GetNode() == node) c->SetLayer(rb->layer_);
        }
        if (node->PoseVersion() == rb->poseVersion_) continue;
        glm::vec3 p = node->Position();
        glm::quat q = node->Rotation();
        float angle = PlaneAngle(q);
        rb->body_->SetTransform(b2Vec2(p.x, p.y), angle);
        rb->body_->SetAwake(true);
        rb->poseVersion_ = node->PoseVersion();
        // The base is worked out at the next write, if one comes: a limb that
        // follows its root is placed here every step and never written.
        rb->baseRotation_ = q;
        rb->baseIsNodeRotation_ = true;
        rb->writtenZ_ = p.z;
        rb->writtenX_ = p.x;
        rb->writtenY_ = p.y;
        rb->writtenAngle_ = angle;
        if (rb->constraints_ & kFreezePosition) rb->ApplyConstraints();
        // A new scale or mirror reshapes the colliders on the body's node.
        const glm::mat4& m = node->LocalToWorld();
        for (Collider* c : rb->colliders_)
            if (c->GetNode() == node &&
                (node->LossyScale() != c->builtScale_ || IsMirrored(m) != c->builtMirror_))
                MarkColliderPending(c);
    }
    // Colliders below their body's node: any move of theirs reshapes the body.
    for (Collider* c : compoundColliders_) {
        if (c->GetNode()->PoseVersion() != c->poseVersion_) MarkColliderPending(c);
        if (layersSet && c->GetNode()->Layer() != c->layer_) c->SetLayer(c->GetNode()->Layer());
    }
    // Static colliders follow their nodes.
    for (Collider* c : staticColliders_) {
        Node* node = c->GetNode();
        if (layersSet && node->Layer() != c->layer_) c->SetLayer(node->Layer());
        if (node->PoseVersion() == c->poseVersion_) continue;
        const glm::mat4& m = node->LocalToWorld();
        if (node->LossyScale() != c->builtScale_ || IsMirrored(m) != c->builtMirror_) {
            MarkColliderPending(c);
            continue;
        }
        glm::vec3 p = node->Position();
        c->body_->SetTransform(b2Vec2(p.x, p.y), PlaneAngle(node->Rotation()));
        c->poseVersion_ = node->PoseVersion();
        // What rests on it must notice (Box2D leaves sleepers asleep).
        for (b2ContactEdge* e = c->body_->GetContactList(); e; e = e->next)
            e->other->SetAwake(true);
    }
}

void PhysicsWorld::ResolvePending() {
    // Resolving may add to the list (never in practice); by slot.
    for (size_t i = 0; i < pending_.SlotCount(); ++i) {
        Collider* c = pending_.At(i);
        if (!c) continue;
        pending_.Remove(c);
        if (c->IsAlive() && c->IsActiveAndEnabled()) ResolveCollider(c);
    }
    pending_.Clear();
    for (Rigidbody* rb : massDirty_)
        if (rb->body_) UpdateMass(rb);
    massDirty_.Clear();
    if (jointsDirty_) ResolveJoints();
}

void PhysicsWorld::ResolveCollider(Collider* c) {
    c->DestroyFixtures();
    Node* node = c->GetNode();
    Rigidbody* owner = nullptr;
    for (Node* n = node; n && !owner; n = n->Parent())
        for (auto& comp : n->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->body_ && rb->IsAlive()) {
                    owner = rb;
                    break;
                }

    const glm::mat4& m = node->LocalToWorld();
    if (owner) {
        c->body_ = owner->body_;
        c->attached_ = owner;
        c->bodyNode_ = owner->GetNode() != node ? owner->GetNode() : nullptr;
        owner->colliders_.push_back(c);
        if (owner->GetNode() != node) compoundColliders_.Add(c);
        MarkMassDirty(owner);
    } else {
        glm::vec3 p = node->Position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = PlaneAngle(node->Rotation());
        c->body_ = world_->CreateBody(&def);
        c->ownsBody_ = true;
        staticColliders_.Add(c);
    }
    c->world_ = this;
    const b2Transform& xf = c->body_->GetTransform();
    c->localToWorld_ = m;
    c->bodyX_ = xf.p.x;
    c->bodyY_ = xf.p.y;
    c->bodyCos_ = xf.q.c;
    c->bodySin_ = xf.q.s;
    c->layer_ = node->Layer();
    c->BuildShapes();
    c->poseVersion_ = node->PoseVersion();
    c->builtScale_ = node->LossyScale();
    c->builtMirror_ = IsMirrored(m);
}

void PhysicsWorld::UpdateMass(Rigidbody* rb) {
    b2Body* b = rb->body_;
    if (b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (rb->useAutoMass_) return;
    b2MassData md;
    b->GetMassData(&md);
    float mass = std::max(rb->mass_, 1e-6f);
    if (md.mass > 0.0f) {
        md.I *= mass / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0.0f;
    }
    md.mass = mass;
    b->SetMassData(&md);
}

void PhysicsWorld::ResolveJoints() {
    jointsDirty_ = false;
    for (Joint* j : joints_) {
        if (j->joint_ || j->broken_ || !j->IsActiveAndEnabled()) continue;
        Node* node = j->GetNode();
        Rigidbody* self = nullptr;
        for (auto& comp : node->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->body_ && rb->IsAlive()) {
                    self = rb;
                    break;
                }
        if (!self) continue;  // waits for its body
        b2Body* other = ground_;
        if (j->hadConnectedBody_) {
            Rigidbody* rb = j->connectedBody_.Get();
            if (!rb || !rb->body_) continue;  // gone for good, or not built yet
            other = rb->body_;
        }
        if (other == self->body_) {
            Log::Error("Joint on '" + node->Name() + "' connects its body to itself");
            j->broken_ = true;
            continue;
        }
        glm::vec3 anchor = node->TransformPoint(glm::vec3(j->anchor_, 0.0f));
        j->joint_ = j->Create(*world_, other, self->body_, glm::vec2(anchor),
                              IsMirrored(node->LocalToWorld()));
        if (j->joint_) j->joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
    }
}

void PhysicsWorld::RefreshMaterials() {
    for (Rigidbody* rb : bodies_)
        for (Collider* c : rb->colliders_) c->ApplyMaterial();
    for (Collider* c : staticColliders_) c->ApplyMaterial();
}

void PhysicsWorld::RefilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::FixedStep(float dt) {
    if (!simulating_ || dt <= 0.0f) return;
    lastDt_ = dt;
    CompactLists();
    SyncTransforms();

    // MovePosition: a kinematic body gets the velocity that takes it there in
    // this step (and its own back after); a dynamic one is placed there.
    for (Rigidbody* rb : movers_) {
        b2Body* b = rb->body_;
        b2Vec2 target = rb->hasMoveTarget_ ? ToB2(rb->moveTarget_) : b->GetPosition();
        float angle = rb->hasMoveRotation_ ? glm::radians(rb->moveRotation_) : b->GetAngle();
        if (b->GetType() == b2_kinematicBody) {
            rb->savedVelocity_ = ToGlm(b->GetLinearVelocity());
            rb->savedAngularVelocity_ = b->GetAngularVelocity();
            rb->restoreVelocity_ = true;
            b->SetLinearVelocity((1.0f / dt) * (target - b->GetPosition()));
            b->SetAngularVelocity((angle - b->GetAngle()) / dt);
        } else {
            b->SetTransform(target, angle);
            b->SetAwake(true);
        }
        rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
    }

    world_->SetContinuousPhysics(continuous_ || continuousBodies_ > 0);
    inStep_ = true;
    world_->Step(dt, velocityIterations_, positionIterations_);
    inStep_ = false;
    stepCount_++;

    for (Rigidbody* rb : movers_)
        if (rb->restoreVelocity_ && rb->body_) {
            rb->body_->SetLinearVelocity(ToB2(rb->savedVelocity_));
            rb->body_->SetAngularVelocity(rb->savedAngularVelocity_);
            rb->restoreVelocity_ = false;
        }
    movers_.Clear();

    WriteBack();
    BreakJoints(dt);
    DeliverContacts();
}

namespace {

// Rz(angle) from the body's cosine and sine, by the half-angle formulas
// (no trigonometry per body per step). The sign may differ from
// RotationZ(angle) by a whole turn: the same rotation.
glm::quat RotationZ(const b2Rot& r) {
    float ch, sh;
    if (r.c > -0.5f) {
        ch = std::sqrt(0.5f * (1.0f + r.c));
        sh = r.s / (2.0f * ch);
    } else {
        sh = std::sqrt(0.5f * (1.0f - r.c));
        if (r.s < 0.0f) sh = -sh;
        ch = r.s / (2.0f * sh);
    }
    return glm::quat(ch, 0.0f, 0.0f, sh);
}

}  // namespace

void PhysicsWorld::WriteBack() {
    // Parents first (bodies_ is sorted by depth), so a child body's world pose
    // is written under its parent's new pose. Siblings share their parent's
    // inverse, worked out once while the parent stays put.
    const Node* parent = nullptr;
    unsigned parentVersion = 0;
    glm::mat4 toParent(1.0f);
    glm::quat toParentRotation(1, 0, 0, 0);
    for (Rigidbody* rb : bodies_) {
        b2Body* b = rb->body_;
        Node* node = rb->GetNode();
        const b2Transform& xf = b->GetTransform();
        float angle = b->GetAngle();
        if (xf.p.x != rb->writtenX_ || xf.p.y != rb->writtenY_ || angle != rb->writtenAngle_) {
            if (rb->baseIsNodeRotation_) {
                rb->baseRotation_ = RotationZ(-rb->writtenAngle_) * rb->baseRotation_;
                rb->baseIsNodeRotation_ = false;
            }
            rb->writtenX_ = xf.p.x;
            rb->writtenY_ = xf.p.y;
            rb->writtenAngle_ = angle;
            glm::vec3 p(xf.p.x, xf.p.y, rb->writtenZ_);
            glm::quat q = RotationZ(xf.q) * rb->baseRotation_;
            if (Node* up = node->Parent()) {
                if (up != parent || up->PoseVersion() != parentVersion) {
                    parent = up;
                    parentVersion = up->PoseVersion();
                    toParent = glm::inverse(up->LocalToWorld());
                    toParentRotation = glm::inverse(up->Rotation());
                }
                node->SetLocalPose(glm::vec3(toParent * glm::vec4(p, 1.0f)), toParentRotation * q);
            } else {
                node->SetLocalPose(p, q);
            }
            rb->poseVersion_ = node->PoseVersion();
        } else if (!rb->IsKinematic()) {
            rb->poseVersion_ = node->PoseVersion();
        }
        // A kinematic body Box2D left in place keeps its old version: when a
        // parent body written above moved it in the tree (a standing ragdoll's
        // limbs under its root), the next sync carries it to its new place.
    }
    // Compound colliders moved with their body: remember that, and read their
    // pose so that a later change above them shows in their version.
    for (Collider* c : compoundColliders_) {
        Node* node = c->GetNode();
        (void)node->LocalToWorld();
        c->poseVersion_ = node->PoseVersion();
    }
}

void PhysicsWorld::BreakJoints(float dt) {
    float invDt = 1.0f / dt;
    broken_.clear();
    for (Joint* j : joints_) {
        if (!j->joint_) continue;
        if (std::isinf(j->breakForce_) && std::isinf(j->breakTorque_)) continue;
        float force = j->joint_->GetReactionForce(invDt).Length();
        float torque = std::abs(j->joint_->GetReactionTorque(invDt));
        if (force > j->breakForce_ || torque > j->breakTorque_) {
            j->broken_ = true;
            j->lastBreakForce_ = force;
            broken_.push_back(j);
        }
    }
    // Destroying may run game code (OnDisable, OnDestroy, OnJointBreak) that
    // touches the joint list: work from a copy of handles.
    std::vector<Handle<Joint>> breaking(broken_.begin(), broken_.end());
    broken_.clear();
    for (auto& h : breaking) {
        Joint* j = h.Get();
        if (!j) continue;
        Node* node = j->GetNode();
        float force = j->lastBreakForce_;
        DestroyImmediate(j);
        if (node && node->IsAlive()) node->SendMessage("OnJointBreak", force);
    }
}

// ---- contact delivery -----------------------------------------------------------------

namespace {

enum class Phase { Enter, Stay, Exit };

ContactEvents EventOf(bool trigger, Phase phase) {
    if (trigger)
        return phase == Phase::Enter  ? kTriggerEnter
               : phase == Phase::Stay ? kTriggerStay
                                      : kTriggerExit;
    return phase == Phase::Enter  ? kCollisionEnter
           : phase == Phase::Stay ? kCollisionStay
                                  : kCollisionExit;
}

// The components that handle the event for a collider's contacts: its
// node's, then its body's node's when that is another node.
void CollectTargets(const Collider* c, ContactEvents event, std::vector<Component*>& out) {
    out.clear();
    Node* node = c->GetNode();
    for (auto& comp : node->Components())
        if (comp->HandledContacts() & event) out.push_back(comp.get());
    if (Rigidbody* rb = c->AttachedRigidbody()) {
        Node* bodyNode = rb->GetNode();
        if (bodyNode != node)
            for (auto& comp : bodyNode->Components())
                if (comp->HandledContacts() & event) out.push_back(comp.get());
    }
}

// Calls the hook of the phase on every live target; a hook that throws is
// logged and the others still hear the event. Returns the calls made.
template <class Event>
int Deliver(const std::vector<Component*>& targets, Phase phase, const Event& event,
            void (Component::*enter)(const Event&), void (Component::*stay)(const Event&),
            void (Component::*exit)(const Event&), const char* what) {
    auto hook = phase == Phase::Enter ? enter : phase == Phase::Stay ? stay : exit;
    int calls = 0;
    for (Component* comp : targets) {
        if (!comp->IsAlive() || !comp->IsActiveAndEnabled()) continue;
        calls++;
        try {
            (comp->*hook)(event);
        } catch (const std::exception& e) {
            Log::Exception(std::string(what) + " callback on '" + comp->GetNode()->Name() +
                           "': " + e.what());
        }
    }
    return calls;
}

constexpr int kListenRecheckSteps = 8;

}  // namespace

void PhysicsWorld::DeliverContacts() {
    auto& cs = *contacts_;
    deliveredEvents_ = 0;
    // Delivery runs game code that may disable colliders (ending pairs, which
    // only marks them) but never adds pairs: Box2D begins contacts only
    // inside the step. Index loop, then a sweep of the ended pairs.
    auto deliverPair = [&](size_t i, Phase phase) {
        Pair& pr = cs.pairs[i];
        // Sides skip what nobody there handles. For Stays, asking touches
        // both colliders and their nodes, scattered in memory, for thousands
        // of pairs a step; so a pair asks again only every few steps, and a
        // listener added to a node already in contact hears Stays within
        // that time.
        if (phase == Phase::Stay && stepCount_ - pr.listenStep >= kListenRecheckSteps) {
            pr.listenStep = stepCount_;
            pr.wantsA = pr.a->WantedContacts();
            pr.wantsB = pr.b->WantedContacts();
        }
        const ContactEvents event = EventOf(pr.sensor, phase);
        // A touching pair's colliders are alive: a collider loses its
        // fixtures (ending its pairs) before it goes. Ended pairs go by handle.
        Collider* sides[2] = {pr.a, pr.b};
        if (pr.touching <= 0) {
            sides[0] = pr.ha.Get();
            sides[1] = pr.hb.Get();
        }
        for (int s = 0; s < 2; ++s) {
            // The first side's callbacks may have ended the pair: then by handle.
            if (pr.touching <= 0) {
                sides[0] = pr.ha.Get();
                sides[1] = pr.hb.Get();
            }
            Collider* self = sides[s];
            Collider* other = sides[1 - s];
            // The vector never grows during delivery, so the reference holds.
            Pair& p = cs.pairs[i];
            if (!self) continue;
            // Enter and Stay go by what the pair last asked; an Exit asks
            // afresh (a side may be gone, or its listeners).
            ContactEvents wants = phase == Phase::Exit ? self->WantedContacts()
                                  : s == 0             ? p.wantsA
                                                       : p.wantsB;
            if (!(wants & event)) continue;
            CollectTargets(self, event, cs.targets);
            if (cs.targets.empty()) continue;
            if (p.sensor) {
                Trigger& t = cs.trigger;
                t.collider = other;
                t.rigidbody = other ? other->AttachedRigidbody() : nullptr;
                t.otherCollider = self;
                deliveredEvents_ +=
                    Deliver(cs.targets, phase, t, &Component::OnTriggerEnter,
                            &Component::OnTriggerStay, &Component::OnTriggerExit, "Trigger");
                continue;
            }
            Collision& col = cs.collision;
            col.collider = other;
            col.rigidbody = other ? other->AttachedRigidbody() : nullptr;
            col.otherCollider = self;
            col.otherRigidbody = self->AttachedRigidbody();
            col.contacts.clear();
            // Stored normals run from a into b; this side wants other -> self.
            float sign = (s == 0) ? -1.0f : 1.0f;
            if (phase == Phase::Enter) {
                const EnterData none;
                const EnterData& e = p.enter >= 0 ? cs.enters[size_t(p.enter)] : none;
                for (int k = 0; k < e.count; ++k) {
                    ContactPoint cp = e.points[k];
                    cp.normal *= sign;
                    col.contacts.push_back(cp);
                }
                col.relativeVelocity = e.relative * (s == 0 ? 1.0f : -1.0f);
            } else if (phase == Phase::Stay) {
                if (!p.contact || !p.contact->IsTouching()) {
                    // Find another touching contact of the pair.
                    p.contact = nullptr;
                    if (b2Body* body = self->body_)
                        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
                            b2Contact* ct = e->contact;
                            if (!ct->IsTouching()) continue;
                            Collider* x = ColliderOf(ct->GetFixtureA());
                            Collider* y = ColliderOf(ct->GetFixtureB());
                            if ((x == p.a && y == p.b) || (x == p.b && y == p.a)) {
                                p.contact = ct;
                                break;
                            }
                        }
                }
                if (p.contact) {
                    ContactPoint pts[b2_maxManifoldPoints];
                    // Normals from other into self.
                    int n = ContactPoints(p.contact, other, pts, b2_maxManifoldPoints);
                    for (int k = 0; k < n; ++k) col.contacts.push_back(pts[k]);
                    b2Vec2 at = n > 0 ? ToB2(pts[0].point) : self->body_->GetWorldCenter();
                    b2Fixture* fs = ColliderOf(p.contact->GetFixtureA()) == self
                                        ? p.contact->GetFixtureA()
                                        : p.contact->GetFixtureB();
                    b2Fixture* fo = fs == p.contact->GetFixtureA() ? p.contact->GetFixtureB()
                                                                   : p.contact->GetFixtureA();
                    col.relativeVelocity = RelativeVelocity(fs, fo, at);
                } else {
                    col.relativeVelocity = glm::vec2(0.0f);
                }
            } else {
                col.relativeVelocity = glm::vec2(0.0f);
            }
            deliveredEvents_ +=
                Deliver(cs.targets, phase, col, &Component::OnCollisionEnter,
                        &Component::OnCollisionStay, &Component::OnCollisionExit, "Collision");
        }
    };
    size_t count = cs.pairs.size();
    for (size_t i = 0; i < count; ++i) {
        Pair& pr = cs.pairs[i];
        // A pair that began and ended since the last delivery (a graze, or a
        // collider disabled by an earlier callback) gets its Enter and Exit.
        bool grazed = pr.touching <= 0 && pr.isNew;
        Phase phase = pr.touching <= 0 ? Phase::Exit : pr.isNew ? Phase::Enter : Phase::Stay;
        pr.isNew = false;
        // Most pairs of a pile of drops stay with nobody listening: they go
        // by here until they are due to ask again (as deliverPair would).
        if (phase == Phase::Stay && stepCount_ - pr.listenStep < kListenRecheckSteps &&
            !((pr.wantsA | pr.wantsB) & EventOf(pr.sensor, Phase::Stay)))
            continue;
        if (grazed) deliverPair(i, Phase::Enter);
        deliverPair(i, phase);
        // A pair that ends during its own delivery gets its Exit next time.
        if (phase == Phase::Exit) cs.pairs[i].exitSent = true;
    }
    for (size_t i = 0; i < count; ++i) cs.pairs[i].enter = -1;
    cs.enters.clear();
    // Drop the pairs whose Exit went out.
    for (size_t i = 0; i < cs.pairs.size();) {
        if (cs.pairs[i].exitSent)
            cs.RemoveAt(i);
        else
            ++i;
    }
    // Release what the reused event objects point at.
    cs.collision.collider.Reset();
    cs.collision.rigidbody.Reset();
    cs.collision.otherCollider.Reset();
    cs.collision.otherRigidbody.Reset();
    cs.trigger.collider.Reset();
    cs.trigger.rigidbody.Reset();
    cs.trigger.otherCollider.Reset();
}

// ---- queries --------------------------------------------------------------------------

namespace {

// By the layer the fixture carries, which the sync every query begins with
// has made its node's: the collider and its node stay untouched for the
// many fixtures a query's box meets and the mask leaves out.
bool Passes(const b2Fixture* f, uint32_t mask, bool hitTriggers) {
    if (f->IsSensor() && !hitTriggers) return false;
    return ((mask >> f->GetFilterData().categoryBits) & 1u) && ColliderOf(f);
}

constexpr float kLongRay = 1.0e4f;

}  // namespace

struct PhysicsWorld::RayCollector final : b2RayCastCallback {
    uint32_t mask;
    bool hitTriggers;
    bool all;
    b2Vec2 origin;
    float length;
    std::vector<RaycastHit>* out;
    RaycastHit best;
    bool hit = false;

    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!Passes(f, mask, hitTriggers)) return -1.0f;
        RaycastHit h;
        Collider* c = ColliderOf(f);
        h.point = ToGlm(point);
        h.normal = ToGlm(normal);
        h.fraction = fraction;
        h.distance = fraction * length;
        if (all) {
            for (auto& e : *out)
                if (e.collider.Get() == c) {
                    if (fraction < e.fraction) {
                        e.point = h.point;
                        e.normal = h.normal;
                        e.fraction = h.fraction;
                        e.distance = h.distance;
                    }
                    return 1.0f;
                }
            h.collider = c;
            h.rigidbody = c->AttachedRigidbody();
            out->push_back(std::move(h));
            return 1.0f;
        }
        if (!hit || fraction < best.fraction) {
            h.collider = c;
            h.rigidbody = c->AttachedRigidbody();
            best = std::move(h);
            hit = true;
        }
        return fraction;
    }
};

// The shared part of both ray casts: false when there is no ray to cast.
bool PhysicsWorld::CastRay(RayCollector& collector, const glm::vec2& origin,
                           const glm::vec2& direction, float distance) {
    float len = glm::length(direction);
    if (len < 1e-9f || !(distance > 0.0f)) return false;
    SyncTransforms();
    float length = std::min(distance, kLongRay);
    collector.length = length;
    world_->RayCast(&collector, ToB2(origin), ToB2(origin + direction / len * length));
    return true;
}

bool PhysicsWorld::RayCast(const glm::vec2& origin, const glm::vec2& direction, RaycastHit& hit,
                           float distance, uint32_t layerMask) {
    RayCollector rc;
    rc.mask = layerMask;
    rc.hitTriggers = queriesHitTriggers_;
    rc.all = false;
    rc.out = nullptr;
    if (!CastRay(rc, origin, direction, distance) || !rc.hit) return false;
    hit = std::move(rc.best);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RayCastAll(const glm::vec2& origin,
                                                 const glm::vec2& direction, float distance,
                                                 uint32_t layerMask, int maxResults) {
    std::vector<RaycastHit> hits;
    if (maxResults == 0) return hits;
    RayCollector rc;
    rc.mask = layerMask;
    rc.hitTriggers = queriesHitTriggers_;
    rc.all = true;
    rc.out = &hits;
    if (!CastRay(rc, origin, direction, distance)) return hits;
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.fraction < b.fraction;
    });
    if (maxResults > 0 && int(hits.size()) > maxResults) hits.resize(size_t(maxResults));
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(const glm::vec2& centre, float radius,
                                                   uint32_t layerMask, int maxResults) {
    std::vector<Collider*> found;
    if (maxResults == 0 || !(radius >= 0.0f)) return found;
    SyncTransforms();
    struct Query final : b2QueryCallback {
        b2CircleShape circle;
        b2Transform xf;
        uint32_t mask;
        bool hitTriggers;
        int cap;
        std::vector<Collider*>* out;
        bool ReportFixture(b2Fixture* f) override {
            if (!Passes(f, mask, hitTriggers)) return true;
            Collider* c = ColliderOf(f);
            if (c->Fixtures().size() > 1 && std::find(out->begin(), out->end(), c) != out->end())
                return true;
            const b2Shape* shape = f->GetShape();
            bool touching = false;
            for (int child = 0; child < shape->GetChildCount() && !touching; ++child)
                touching =
                    b2TestOverlap(&circle, 0, shape, child, xf, f->GetBody()->GetTransform());
            if (!touching) return true;
            out->push_back(c);
            return cap < 0 || int(out->size()) < cap;
        }
    } q;
    q.circle.m_radius = radius;
    q.circle.m_p.SetZero();
    q.xf.Set(ToB2(centre), 0.0f);
    q.mask = layerMask;
    q.hitTriggers = queriesHitTriggers_;
    q.cap = maxResults;
    q.out = &found;
    b2AABB box;
    box.lowerBound.Set(centre.x - radius, centre.y - radius);
    box.upperBound.Set(centre.x + radius, centre.y + radius);
    world_->QueryAABB(&q, box);
    return found;
}

Collider* PhysicsWorld::OverlapPoint(const glm::vec2& point, uint32_t layerMask) {
    SyncTransforms();
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask;
        bool hitTriggers;
        Collider* hit = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (!Passes(f, mask, hitTriggers) || !f->TestPoint(p)) return true;
            hit = ColliderOf(f);
            return false;
        }
    } q;
    q.p = ToB2(point);
    q.mask = layerMask;
    q.hitTriggers = queriesHitTriggers_;
    b2AABB box;
    box.lowerBound = q.p;
    box.upperBound = q.p;
    world_->QueryAABB(&q, box);
    return q.hit;
}

// ---- figures --------------------------------------------------------------------------

int PhysicsWorld::BodyCount() const {
    return world_->GetBodyCount();
}

int PhysicsWorld::ContactCount() const {
    int n = 0;
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) n++;
    return n;
}

uint64_t PhysicsWorld::PoseHash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    for (const Rigidbody* rb : bodies_) {
        const b2Body* b = rb->body_;
        mix(b->GetPosition().x);
        mix(b->GetPosition().y);
        mix(b->GetAngle());
        mix(b->GetLinearVelocity().x);
        mix(b->GetLinearVelocity().y);
        mix(b->GetAngularVelocity());
    }
    return h;
}

// ---- small pieces of the event types ------------------------------------------------

Node* Collision::GetNode() const {
    Collider* c = collider.Get();
    return c ? c->GetNode() : nullptr;
}

Node* Trigger::GetNode() const {
    Collider* c = collider.Get();
    return c ? c->GetNode() : nullptr;
}

Node* RaycastHit::GetNode() const {
    Collider* c = collider.Get();
    return c ? c->GetNode() : nullptr;
}

}  // namespace engine
