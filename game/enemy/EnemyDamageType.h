#pragma once
// What killed an enemy. The death presentation depends on it: poison tints
// the body and leaves no blood, piercing and the others bleed, each with its
// own sound.
namespace game {

enum class EnemyDamageType { Normal = 0, Poison = 1, Explosion = 2, Piercing = 3 };

}  // namespace game
