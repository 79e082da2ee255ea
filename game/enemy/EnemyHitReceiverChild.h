#pragma once
// EnemyHitReceiverChild: sits on each ragdoll part of an enemy that has a
// collider and hands that part's contacts to the enemy's EnemyHitReceiver,
// which adds it and sets the callbacks. Until then it hears and does nothing.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Collider;
struct Collision;
struct Trigger;
}  // namespace engine

namespace game {

class EnemyHitReceiverChild : public engine::Component {
  public:
    EnemyHitReceiverChild() = default;
    // A copy waits for its own receiver to wire it.
    EnemyHitReceiverChild(const EnemyHitReceiverChild& other) : Component(other) {}

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(const engine::Trigger& trigger) override;

    std::function<void(EnemyHitReceiverChild*, const engine::Collision&)> CollisionEnter;
    // With the other (trigger) collider.
    std::function<void(EnemyHitReceiverChild*, engine::Collider*)> TriggerEnter;
};

}  // namespace game
