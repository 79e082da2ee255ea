#pragma once
// The play screen's canvas "GameCanvas" under the stage interface's node
// "UIController": the water gauge, the stage number and the bonus stage's
// start button. The opening hides it until the avatar has landed.
namespace engine {
class Node;
}
namespace game {
class GameBlackScreen;
class LayerStage;
}  // namespace game

namespace content {

// Returns the "UIController" node.
engine::Node* BuildStageHud(engine::Node* layer, game::LayerStage* stage,
                            game::GameBlackScreen* blackScreen);

}  // namespace content
