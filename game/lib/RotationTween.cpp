/*
 * Scales the speed by the time step for updateMode: 90 degrees per second over 0.1 s adds 9.
 */
#include "game/lib/RotationTween.h"

#include "engine/core/Node.h"

namespace game {

void RotationTween::Update() {
    engine::Node* node = GetNode();
    node->SetLocalEulerAngles(node->LocalEulerAngles() + speed * TweenDeltaTime(updateMode));
}

}  // namespace game
