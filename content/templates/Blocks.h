#pragma once
// The map's block templates: one child of "BlockSrc" per block kind, by the
// names the map builder clones ("Normal", "Spike", ..., "BeltLSlow"), plus
// "Explosion", the blast effect the bombs leave behind.
//
// Every block is one cell (1 x 1 world units) centred on its node, on the
// "Default" physics layer: enemies look for the floor there. What kills
// carries a hazard name on the node of its collider: spikes
// "EnemyDamage_Piercing", poison "EnemyDamage_Poison", fire "EnemyDamage_fire"
// (which a bomb also takes for fire), the drain's throat "EnemyDamage_Drain",
// a blast "EnemyDamage_Explosion". Boxes, rocks, TNT and the falling spike
// block are dynamic; the rest is static.
namespace engine {
class Node;
}

namespace content {

// Fills blockSrc (deactivated first, so no template ever takes part in play)
// with every block template. Call once per map root.
void BuildBlockTemplates(engine::Node* blockSrc);

}  // namespace content
