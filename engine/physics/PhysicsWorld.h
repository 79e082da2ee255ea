#pragma once
// PhysicsWorld: the scene's Box2D world (scene.Service<PhysicsWorld>()). All
// play is on the z = 0 plane; components (Rigidbody, colliders, joints) talk
// to it on their own, game code mostly for gravity and queries.
//
// Each fixed step (after every component's FixedUpdate):
//   1. nodes whose pose changed move their bodies (Node::PoseVersion);
//      colliders, masses and joints changed since the last step are rebuilt
//   2. Box2D steps
//   3. moved dynamic and kinematic bodies move their nodes, parents first
//   4. joints whose reaction went over their break force are destroyed
//   5. contact events collected during the step are delivered: per touching
//      collider pair Enter (first step) or Stay, and Exit once it ends (also
//      when a collider is disabled or destroyed: the next delivery tells the
//      side that is left), each only to the components that handle it.
//      Pairs go in a deterministic order.
// Queries first bring the world up to date with the nodes (step 1).
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SlotList.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace engine {

class Collider;
class Rigidbody;
class Joint;

class PhysicsWorld final : public SceneService {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a component's scene (created on first use); null outside a scene.
    static PhysicsWorld* Of(const Component& component);

    // ---- settings -----------------------------------------------------------------
    glm::vec2 Gravity() const;
    void SetGravity(const glm::vec2& gravity);  // default (0, -9.81)
    // Continuous collision: sweeps moving dynamic bodies against static ones
    // (and Continuous bodies against dynamic ones) so they can't tunnel.
    // Off by default, and on by itself while any live Rigidbody asks for
    // CollisionDetection::Continuous. Measured with bench_PhysicsStepBench: with
    // 2000 settling drops the sweep costs about a tenth more per step, and
    // with a fast-falling block of them five times as much; the game's drops
    // (0.15 m, at about 15 m/s: 0.3 m a step) can't tunnel through its 1 m
    // blocks anyway. Bodies that may (blasted ragdolls) opt in one by one.
    bool ContinuousPhysics() const { return continuous_; }
    void SetContinuousPhysics(bool on) { continuous_ = on; }
    int VelocityIterations() const { return velocityIterations_; }
    int PositionIterations() const { return positionIterations_; }
    void SetIterations(int velocity, int position);
    // Whether ray casts and overlaps see trigger colliders (default true).
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
    // Off: FixedStep does nothing (bodies keep their state).
    bool Simulating() const { return simulating_; }
    void SetSimulating(bool on) { simulating_ = on; }

    // ---- queries (world space) --------------------------------------------------------
    // First hit along the ray within `distance`. False when nothing is hit.
    bool RayCast(const glm::vec2& origin, const glm::vec2& direction, RaycastHit& hit,
                 float distance = kInfinity,
                 uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers);
    // Every collider along the ray, nearest first, one hit per collider, at
    // most maxResults (< 0: no cap).
    std::vector<RaycastHit> RayCastAll(const glm::vec2& origin, const glm::vec2& direction,
                                       float distance = kInfinity,
                                       uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                                       int maxResults = -1);
    // Colliders overlapping the circle, at most maxResults (< 0: no cap), in
    // the broad phase's order (deterministic for a given scene history).
    std::vector<Collider*> OverlapCircle(const glm::vec2& centre, float radius,
                                         uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                                         int maxResults = -1);
    // The first collider containing the point, or null.
    Collider* OverlapPoint(const glm::vec2& point,
                           uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers);

    // Brings bodies, shapes and joints up to date with the nodes now.
    void SyncTransforms();

    // ---- figures -------------------------------------------------------------------------
    int BodyCount() const;     // every Box2D body, static ones included
    int ContactCount() const;  // touching contacts
    // FNV-1a over every body's position, angle and velocities, in body order;
    // equal runs give equal hashes.
    uint64_t PoseHash() const;
    int StepCount() const { return stepCount_; }
    // Contact callbacks called by the last step's delivery, one per hook per
    // component: the game's share of a step's contacts.
    int DeliveredContactEvents() const { return deliveredEvents_; }

    // The Box2D world itself, for tools and benchmarks.
    b2World& Box2D() { return *world_; }

    // ---- SceneService -------------------------------------------------------------------
    void FixedStep(float dt) override;

  private:
    struct RayCollector;
    bool CastRay(RayCollector& collector, const glm::vec2& origin, const glm::vec2& direction,
                 float distance);
    friend class Rigidbody;
    friend class Collider;
    friend class Joint;
    class Listener;
    struct ContactState;

    // Called by the components.
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void MarkColliderPending(Collider* collider);
    void MarkCollidersBelow(Node* node);
    void RemoveCollider(Collider* collider);
    void AddJoint(Joint* joint);
    void RemoveJoint(Joint* joint);
    void MarkJointsDirty() { jointsDirty_ = true; }
    void MarkMassDirty(Rigidbody* body);  // no-op without a Box2D body
    void AddMover(Rigidbody* body);
    b2Body* GroundBody() const { return ground_; }

    void SyncPoses();
    void ResolvePending();
    void ResolveCollider(Collider* collider);
    void ResolveJoints();
    void UpdateMass(Rigidbody* body);
    void WriteBack();
    void BreakJoints(float dt);
    void DeliverContacts();
    void RefreshMaterials();
    void RefilterAll();
    void ReadCollisionMatrix();
    void CompactLists();

    // Contact bookkeeping (Listener).
    void OnBeginContact(b2Contact* contact);
    void OnEndContact(b2Contact* contact);

    Scene& scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    bool queriesHitTriggers_ = true;
    bool simulating_ = true;
    bool continuous_ = false;
    int continuousBodies_ = 0;  // live bodies in CollisionDetection::Continuous
    bool inStep_ = false;
    int stepCount_ = 0;
    int deliveredEvents_ = 0;
    float lastDt_ = 0.02f;

    // Where each component sits in the lists below.
    struct BodySlot {
        static int& Of(Rigidbody& body);
    };
    struct MassSlot {
        static int& Of(Rigidbody& body);
    };
    struct MoverSlot {
        static int& Of(Rigidbody& body);
    };
    struct ColliderSlot {
        static int& Of(Collider& collider);
    };
    struct PendingSlot {
        static int& Of(Collider& collider);
    };
    struct JointSlot {
        static int& Of(Joint& joint);
    };
    template <class T, class Slot>
    using SlotList = physics_detail::SlotList<T, Slot>;

    // Bodies come and go by the thousand (a stage clears its drops at once),
    // so every list removes in O(1) and keeps its order (see SlotList).
    SlotList<Rigidbody, BodySlot> bodies_;                // by node depth, parents first
    SlotList<Collider, ColliderSlot> staticColliders_;    // with a static body of their own
    SlotList<Collider, ColliderSlot> compoundColliders_;  // on a node below their body's node
    SlotList<Collider, PendingSlot> pending_;
    SlotList<Joint, JointSlot> joints_;
    SlotList<Rigidbody, MassSlot> massDirty_;
    bool jointsDirty_ = false;
    unsigned materialEpoch_ = 0;
    // Node::ChangeEpoch as SyncPoses last began: until it moves, no node
    // has a pose or layer the bodies and colliders don't have.
    uint64_t syncedNodeEpoch_ = ~uint64_t(0);
    // Node::LayerEpoch as SyncPoses last compared layers: until it moves, every
    // body and collider has its node's layer (each takes it when built).
    uint64_t syncedLayerEpoch_ = ~uint64_t(0);
    unsigned layersVersion_ = 0;
    // PhysicsLayers::CollisionMask of every layer as of the last sync.
    std::array<uint32_t, PhysicsLayers::kCount> collisionMasks_{};

    std::unique_ptr<ContactState> contacts_;
    std::vector<Joint*> broken_;
    SlotList<Rigidbody, MoverSlot> movers_;  // bodies with a MovePosition / MoveRotation due
};

}  // namespace engine
