#pragma once
// Rigidbody: makes its node a Box2D body on the z = 0 plane.
//
// The body's pose is the node's world pose projected onto the plane: (x, y)
// and the rotation about z. Colliders on this node and on descendants that
// have no nearer Rigidbody become this body's fixtures (a compound body).
//
// Poses stay in step both ways: a node moved by game code (or by a parent)
// moves its body before the next step (a teleport, velocity kept); after the
// step a dynamic or moving kinematic body moves its node. Settings apply at
// once when the body exists and are kept until it does; a copy made by
// Instantiate copies the settings and gets its own body when enabled.
//
// Units: metres, seconds, kilograms; angles in degrees, angular velocity in
// degrees per second, the units of the node's own rotation, so game code never
// converts; Box2D's radians stay inside the physics layer.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class b2Body;
class b2Joint;

namespace engine {

class Collider;
class Joint;
class PhysicsWorld;

enum class ForceMode {
    Force,          // newtons, applied over the next step
    Impulse,        // newton-seconds, applied at once
    Acceleration,   // metres per second squared over the next step, whatever the mass
    VelocityChange  // metres per second at once, whatever the mass
};

// Bit flags.
enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
    kFreezePosition = kFreezePositionX | kFreezePositionY,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class CollisionDetection {
    Discrete,
    // A fast body that must not tunnel: a Box2D bullet, swept against
    // dynamic bodies too; while one is live the world sweeps every moving
    // dynamic body against static ones (PhysicsWorld::ContinuousPhysics).
    Continuous
};

class Rigidbody : public Component {
  public:
    Rigidbody() = default;
    // Settings only; never the Box2D body.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // ---- kind and mass --------------------------------------------------------
    bool IsKinematic() const { return kinematic_; }
    // Becoming kinematic stops the body (velocities zeroed): it then moves
    // only with its node, MovePosition or velocities set afterwards. Box2D
    // remakes the body's contacts on a change of kind, so touching pairs get
    // an Exit and, if still touching, a new Enter. Kinematic bodies meet
    // neither static nor kinematic colliders (triggers included), as in Box2D.
    void SetIsKinematic(bool kinematic);
    // Mass in kg (default 1), spread over the colliders by their areas.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // When on, the mass comes from the colliders' areas times their density.
    bool UseAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool on);

    // ---- motion -----------------------------------------------------------------
    glm::vec2 Velocity() const;
    void SetVelocity(const glm::vec2& v);
    float AngularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    float Speed() const { return glm::length(Velocity()); }
    // Velocity of the body's material at a world point.
    glm::vec2 GetPointVelocity(const glm::vec2& worldPoint) const;

    glm::vec2 Position() const;  // the body's origin (the node's position)
    float Rotation() const;      // degrees about z
    glm::vec2 WorldCenterOfMass() const;

    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    uint32_t Constraints() const { return constraints_; }
    void SetConstraints(uint32_t constraints);

    CollisionDetection GetCollisionDetection() const { return collisionDetection_; }
    void SetCollisionDetection(CollisionDetection mode);

    // Moves the body to this position during the next step. A kinematic body
    // sweeps there (pushing dynamic bodies on its way); a dynamic one is
    // placed there. The node follows after the step.
    void MovePosition(const glm::vec2& position);
    void MoveRotation(float degrees);

    // ---- forces -------------------------------------------------------------------
    void AddForce(const glm::vec2& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);
    // A blast at `centre`: a force along the line from the centre (moved down
    // by `upwardsModifier`, which lifts what it hits) to the body's centre of
    // mass, scaled by 1 - distance / radius and zero beyond the radius; a
    // radius of 0 gives the full force at any distance. A body at the very
    // centre is pushed straight up.
    void AddExplosionForce(float force, const glm::vec2& centre, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // ---- engine side ----------------------------------------------------------------
    // Null until enabled in a scene.
    b2Body* GetB2Body() const { return body_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;

    void ApplySettings();
    void ApplyConstraints();

    // What the world's sync and write-back read of every body every step, up
    // front, next to the component's node pointer: a body's walk then touches
    // one or two cache lines of it rather than three or four. The kind is a
    // setting, the rest engine state (never copied).
    bool kinematic_ = false;
    b2Body* body_ = nullptr;
    unsigned poseVersion_ = 0;
    int layer_ = 0;  // the node's layer as the colliders on it were filtered
    float writtenX_ = 0, writtenY_ = 0, writtenAngle_ = 0, writtenZ_ = 0;
    // Node rotation = Rz(body angle) * baseRotation_: keeps mirroring and any
    // rotation out of the plane through the body's turns. Just after a sync it
    // holds the node's rotation instead (at the angle written), until needed.
    glm::quat baseRotation_{1, 0, 0, 0};
    bool baseIsNodeRotation_ = false;

    // Settings.
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    bool useGravity_ = true;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    uint32_t constraints_ = kFreezeNone;
    CollisionDetection collisionDetection_ = CollisionDetection::Discrete;
    // Kept until the body exists.
    glm::vec2 pendingVelocity_{0.0f};
    float pendingAngularVelocity_ = 0.0f;

    // Engine state (never copied).
    PhysicsWorld* world_ = nullptr;
    std::vector<Collider*> colliders_;
    b2Joint* freezeJoint_ = nullptr;
    int depth_ = 0;
    // Slots in the world's lists (SlotList): all bodies, mass updates due,
    // MovePosition / MoveRotation due.
    int bodySlot_ = -1;
    int massSlot_ = -1;
    int moverSlot_ = -1;
    bool hasMoveTarget_ = false;
    bool hasMoveRotation_ = false;
    glm::vec2 moveTarget_{0.0f};
    float moveRotation_ = 0.0f;
    glm::vec2 savedVelocity_{0.0f};
    float savedAngularVelocity_ = 0.0f;
    bool restoreVelocity_ = false;
};

}  // namespace engine
