#pragma once
// The stage's counters over play, top right: the enemy counter (enemies
// left, or on a bonus stage kills out of the stage's bonus enemies) and,
// below it, one hit-point bar per attackable fire.
namespace engine {
class Node;
}

namespace game {
class CanAttackObjectFactory;
class LayerStage;
}  // namespace game

namespace content {

// Adds the counters' canvas under the stage interface `hud` (the node
// BuildStageHud returns) and hands the counter to its interface component,
// which tells it when the stage is a bonus stage.
void BuildStageCounters(engine::Node* hud, game::LayerStage* stage,
                        game::CanAttackObjectFactory* fires);

}  // namespace content
