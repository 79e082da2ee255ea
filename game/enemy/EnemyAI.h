#pragma once
// Interface stand-in: the real header comes with the enemy code.
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/enemy/EnemyDamageType.h"

namespace game {

class EnemyAI {
  public:
    enum class eState { Normal = 0, Ragdoll = 1, GetUp = 2, Dead = 3 };
    virtual ~EnemyAI() = default;
    virtual const char* Kind() const { return "stand"; }

    eState state = eState::Normal;
    bool isFear = false;
    EnemyDamageType deadType = EnemyDamageType::Normal;
    engine::Handle<engine::Node> body;
};

}  // namespace game
