#pragma once
// The developer menu's layer "LayerDevelopMenu": a sheet picker, a stage
// picker and the way back to the title, on one plain card.
namespace engine {
class Node;
}

namespace content {

// Builds the layer under `app` and returns it.
engine::Node* BuildDevelopMenuLayer(engine::Node* app);

}  // namespace content
