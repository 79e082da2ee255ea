#pragma once
// EnemyData: the factory's record of one enemy: its nodes, its behaviour and
// its hit points.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/enemy/EnemyAI.h"

namespace game {

struct EnemyData {
    engine::Handle<engine::Node> Body;
    std::shared_ptr<EnemyAI> ai;
    engine::Handle<engine::Node> Blood;
    engine::Handle<engine::Node> Fukidashi;
    engine::Handle<engine::Node> Ex;
    int hp = 0;
    int maxHp = 0;
};

}  // namespace game
