#pragma once
// The stage layer's developer tools: "UI" with the tuning panel's
// ApplicationManager, and "UI/Canvas" with its buttons (tuning, clear the
// water, reset the objects, ragdolls, the developer menu) and the tuning
// panel "SettingPanel". The manager hides "UI/Canvas" in a player's run.
namespace engine {
class Node;
}

namespace content {

// Returns the "UI" node, built under the stage layer's node.
engine::Node* BuildStageDevelopPanel(engine::Node* stageLayer);

}  // namespace content
