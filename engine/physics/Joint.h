#pragma once
// Joint: ties this node's Rigidbody to another (ConnectedBody) or, with none
// set, to a fixed point of the world. Subclasses say how (HingeJoint,
// FixedJoint).
//
// The Box2D joint is made before the first step at which both bodies exist,
// from the poses they have then (that pose is the joint's rest pose). A
// joint whose reaction force goes over BreakForce (or torque over
// BreakTorque) during a step breaks: after the step the world destroys this
// component, so every handle to it reads null, and sends "OnJointBreak" with
// the force to the node. A joint whose connected body was destroyed stays
// inert. The copy constructor copies settings; a handle to a connected body
// inside a copied subtree is remapped by Instantiate.
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
  public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

    Joint() = default;
    Joint(const Joint& other);
    ~Joint() override;

    Rigidbody* ConnectedBody() const;
    void SetConnectedBody(Rigidbody* body);

    // The pivot in this node's local space.
    const glm::vec2& Anchor() const { return anchor_; }
    void SetAnchor(const glm::vec2& anchor);

    float BreakForce() const { return breakForce_; }
    void SetBreakForce(float force) { breakForce_ = force; }
    float BreakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque) { breakTorque_ = torque; }

    // Whether the two joined bodies collide with each other (default false).
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    // Reaction at the last step, in newtons and newton-metres.
    glm::vec2 ReactionForce() const;
    float ReactionTorque() const;

    // ---- engine side ------------------------------------------------------------
    b2Joint* GetB2Joint() const { return joint_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

    // Makes the Box2D joint between a and b around the world anchor point.
    // `mirrored` is true when this node is mirrored (angles run the other way).
    virtual b2Joint* Create(b2World& world, b2Body* a, b2Body* b, const glm::vec2& worldAnchor,
                            bool mirrored) = 0;
    // Recreates the Box2D joint before the next step (a setting changed).
    void Rebuild();

  private:
    friend class PhysicsWorld;

    Handle<Rigidbody> connectedBody_;
    bool hadConnectedBody_ = false;
    glm::vec2 anchor_{0.0f};
    float breakForce_ = kUnbreakable;
    float breakTorque_ = kUnbreakable;
    bool enableCollision_ = false;

    // Engine state (never copied).
    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool broken_ = false;
    int jointSlot_ = -1;  // in the world's list of joints (SlotList)
    float lastBreakForce_ = 0.0f;
};

}  // namespace engine
