#pragma once
// The stage interface: the node "UIController" with its UIController, the
// play screen's canvas "GameCanvas" (the water gauge, the stage number, pause,
// the skin button and the points, the first stage's hints, the bonus stage's
// countdown and start) and the result and pause panels in front of it. The
// opening hides "GameCanvas" until the avatar has landed.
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

// The water gun of the gauge, flat and side on: in colour, or spent (grey).
engine::Node* BuildGunIcon(engine::Node* parent, const char* name, bool full);

}  // namespace content
