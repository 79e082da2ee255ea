#pragma once
// Interface stand-in: the real header comes with the enemy code.
namespace game {

enum class EnemyDamageType { Normal = 0, Poison = 1, Explosion = 2, Piercing = 3 };

}  // namespace game
