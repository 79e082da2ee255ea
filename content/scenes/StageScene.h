#pragma once
// The stage layer's scene, under the "LayerStage" node (which carries
// StageData and LayerStage): the cameras, the backdrop, the map root with its
// templates, the avatar's parent, the water gun with its drops, aim line and
// splash, the stage switcher, the opening with its helicopter and the play
// screen. Everything is wired here; the layer starts asleep with the others.
namespace engine {
class Node;
}
namespace game {
class GameBlackScreen;
}

namespace content {

// `layer` is the "LayerStage" node; `charSrc` the registered skin source.
void BuildStageLayer(engine::Node* layer, engine::Node* charSrc,
                     game::GameBlackScreen* blackScreen);

}  // namespace content
