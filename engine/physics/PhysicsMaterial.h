#pragma once
// PhysicsMaterial: friction and bounciness of a collider's surface.
//
// A collider either shares a material (SetSharedMaterial: a change reaches
// every collider that shares it, from the next physics step on) or has its
// own instance (Collider::Material(): copied from the shared one on first use,
// so edits touch only that collider). Where two surfaces meet, friction is the
// geometric mean of the two and bounciness the larger, as Box2D mixes them.
#include <memory>

namespace engine {

class PhysicsMaterial {
  public:
    PhysicsMaterial() = default;
    PhysicsMaterial(float friction, float bounciness)
        : friction_(friction), bounciness_(bounciness) {}

    static std::shared_ptr<PhysicsMaterial> Create(float friction = kDefaultFriction,
                                                   float bounciness = 0.0f) {
        return std::make_shared<PhysicsMaterial>(friction, bounciness);
    }

    static constexpr float kDefaultFriction = 0.4f;

    float Friction() const { return friction_; }
    float Bounciness() const { return bounciness_; }
    // Writing the value a material already has is no edit: the gun writes its
    // bounce into the drops' shared material with every drop it fires.
    void SetFriction(float f) {
        if (f == friction_) return;
        friction_ = f;
        Touch();
    }
    void SetBounciness(float b) {
        if (b == bounciness_) return;
        bounciness_ = b;
        Touch();
    }

    // Bumped by any material edit anywhere; worlds compare it once per step
    // and refresh their fixtures only when it moved.
    static unsigned Epoch() { return EpochRef(); }

  private:
    static unsigned& EpochRef() {
        static unsigned epoch = 0;
        return epoch;
    }
    static void Touch() { EpochRef()++; }

    float friction_ = kDefaultFriction;
    float bounciness_ = 0.0f;
};

}  // namespace engine
