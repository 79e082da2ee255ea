#pragma once
// The enemy sample (--sample enemies): the three enemy templates placed by
// the enemy factory from a small map, each meeting its end: the walking
// enemy drops onto a spike block ("EnemyDamage_Piercing"), the second model
// into a poison tub ("EnemyDamage_Poison"), and the flying one, standing, is
// crushed by a falling 30 kg box. Its report adds "enemies": {"dead",
// "all_dead", "all_end_effect", "dead_types"}.
namespace engine {
class Scene;
}

namespace content {

void BuildEnemiesSample(engine::Scene& scene);
void RegisterEnemiesSample();

}  // namespace content
