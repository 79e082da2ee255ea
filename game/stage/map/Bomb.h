#pragma once
// Bomb: a block that explodes when it touches fire (a node whose name
// contains "fire"). The blast hides and disarms the bomb, pushes every body
// on targetLayer within radius with the explosion force, sets off the other
// bombs it reaches at once (so a chain resolves depth first within the same
// step, each bomb once), and leaves an explosion effect at the centre. A
// chain of blasts in one step makes one "se_explose".
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class Bomb : public engine::Component {
  public:
    // Game time of the last explosion sound, shared by every bomb.
    static inline double prev_playse_time = 0.0;
    static constexpr int kMaxBlastTargets = 300;

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(const engine::Trigger& trigger) override;

    // Blows the bomb up now (once: a bomb that has gone off does nothing).
    void ExecExplosion();
    // Disarmed: collider off, body kinematic, model hidden; and back.
    void SetEnableModelAndHit(bool isEnable);
    void SetEnableHit(bool isEnable);
    void SetEnableModel(bool isEnable);
    bool Exploded() const { return exploded_; }

    engine::Handle<engine::Node> model;
    engine::Handle<engine::Node> explosionEffResource;
    uint32_t targetLayer = 1u;  // Default
    float power = 100000.0f;
    float radius = 5.0f;
    float effScale = 1.0f;
    engine::Handle<engine::Collider> thisCollider;
    engine::Handle<engine::Rigidbody> thisRigidbody;

  private:
    void TouchedBy(const engine::Node* other);
    void Explode();

    bool exploded_ = false;
};

}  // namespace game
