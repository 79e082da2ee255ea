/*
 * Forwards a part's physics events with itself as first argument, so the receiver's shared handler
 * can check which part was touched.
 */
#include "game/enemy/EnemyHitReceiverChild.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

void EnemyHitReceiverChild::OnCollisionEnter(const engine::Collision& collision) {
    if (CollisionEnter) CollisionEnter(this, collision);
}

void EnemyHitReceiverChild::OnTriggerEnter(const engine::Trigger& trigger) {
    if (TriggerEnter) TriggerEnter(this, trigger.collider.Get());
}

}  // namespace game
