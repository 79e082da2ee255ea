#pragma once
// BlockFire: marks a fire block. Every node that carries it is an attackable
// fire, collected by CanAttackObjectFactory when a stage is built.
#include "engine/core/Component.h"

namespace game {

class BlockFire : public engine::Component {};

}  // namespace game
