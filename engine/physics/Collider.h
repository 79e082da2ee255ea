#pragma once
// Collider: the shape of a node for the physics world. Subclasses give the
// geometry (BoxCollider, CircleCollider, CapsuleCollider, PolygonCollider).
//
// A live collider becomes fixtures of the nearest live Rigidbody on its node
// or above it; with none, it gets a static body of its own that follows its
// node. Shapes are built from the node's full world transform, so node scale
// applies and a node turned 180 degrees about y mirrors its shape (x
// negated). Shapes are (re)built before the next step or query after a
// change. A disabled collider has no fixtures: it neither collides nor shows
// up in queries.
//
// The copy constructor copies settings (and shares the shared material; an
// own material instance is copied) but never Box2D objects.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    // Shape centre in the node's local space.
    const glm::vec2& Offset() const { return offset_; }
    void SetOffset(const glm::vec2& offset);

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // Density for Rigidbody::UseAutoMass (kg per square metre).
    float Density() const { return density_; }
    void SetDensity(float density);

    // The shared material (null: the default friction 0.4, bounciness 0).
    const std::shared_ptr<PhysicsMaterial>& SharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material);
    // This collider's own material: made on first use as a copy of the
    // shared one, and from then on used instead of it.
    PhysicsMaterial& Material();
    float Friction() const;
    float Bounciness() const;

    // The Rigidbody this collider is part of (null when static or not yet built).
    Rigidbody* AttachedRigidbody() const { return attached_; }
    // World bounds of the built fixtures (zero when none).
    void Bounds(glm::vec2& min, glm::vec2& max) const;
    // True when the world point lies inside the shape.
    bool OverlapPoint(const glm::vec2& point) const;

    // ---- engine side ----------------------------------------------------------
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }
    // The contact events some component of this node, or of its body's node,
    // handles (Node::HandledContacts): asked for every touching pair, so two
    // flags to read, no walk over components.
    ContactEvents WantedContacts() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

    // Asks for the shape to be rebuilt before the next step or query.
    void MarkShapeDirty();

    // World-space geometry helpers for BuildShapes: the node's local point
    // projected onto the plane, then expressed in the body's frame.
    glm::vec2 ToBody(const glm::vec2& local) const;
    // The length of a local vector of this size, in world units: the radius
    // scale of round shapes (the larger of the node's x and y scale).
    float RadiusScale() const;

    // Called by the world with the body frame set; adds one fixture per shape
    // through AddShape.
    virtual void BuildShapes() = 0;
    void AddShape(const b2Shape& shape);

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    // Re-filters the fixtures for a new layer.
    void SetLayer(int layer);

    // bodyGoes: the attached body is about to be destroyed, fixtures and all.
    void DestroyFixtures(bool bodyGoes = false);
    void ApplyMaterial();
    void ApplyFilterAndSensor();

    glm::vec2 offset_{0.0f};
    bool isTrigger_ = false;
    float density_ = 1.0f;
    std::shared_ptr<PhysicsMaterial> sharedMaterial_;
    std::shared_ptr<PhysicsMaterial> ownMaterial_;

    // Engine state (never copied).
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool ownsBody_ = false;
    Rigidbody* attached_ = nullptr;
    const Node* bodyNode_ = nullptr;  // attached_'s node when not this one (a compound part)
    std::vector<b2Fixture*> fixtures_;
    // Slots in the world's lists (SlotList): static or compound colliders
    // (never both), shapes due to be rebuilt.
    int listSlot_ = -1;
    int pendingSlot_ = -1;
    unsigned poseVersion_ = 0;
    glm::vec3 builtScale_{1.0f};
    bool builtMirror_ = false;
    // The layer the fixtures were filtered with; each fixture carries it in
    // its filter's category bits too (see SetLayer).
    int layer_ = 0;
    // Build context: node local space -> body frame.
    glm::mat4 localToWorld_{1.0f};
    float bodyX_ = 0, bodyY_ = 0, bodyCos_ = 1, bodySin_ = 0;
};

}  // namespace engine
