#pragma once
// Interface stand-in: the real header comes with the enemy code.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/enemy/EnemyAI.h"

namespace game {

struct EnemyData {
    engine::Handle<engine::Node> Body;
    std::shared_ptr<EnemyAI> ai;
    int hp = 0;
    int maxHp = 0;
};

}  // namespace game
