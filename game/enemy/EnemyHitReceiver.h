#pragma once
// Interface stand-in: the real header comes with the enemy code.
#include "engine/core/Component.h"
#include "game/enemy/EnemyAI.h"

namespace game {

class EnemyHitReceiver : public engine::Component {
  public:
    EnemyAI* ai = nullptr;
};

}  // namespace game
