#pragma once
// The stage's result and pause panels, on the canvas "FrontScreen/Canvas"
// under the stage interface's node, in front of the HUD:
//   ResultInputBlocker     the dim that takes every press behind the result panels
//   GameObject/GameEndWin  the win panel: the pay-out rows, counted up, and the
//                          buttons under "Button/"
//   GameObject/GameEndLose the lose panel and its buttons under "Button/"
//   GameStop               the pause panel: restart or back to the title
// ("GameObject" is the reference column, the rest cover the whole screen.)
// Everything stands clear of the banner strip at the bottom of the screen and
// inside the reference column, so 9:16 phones and 3:4 tablets read the same.
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {
class Node;
}  // namespace engine
namespace game {
class UIController;
}  // namespace game

namespace content {

// Builds the panels under `controller` (the "UIController" node) and links
// them into its UIController.
void BuildStagePanels(engine::Node* controller, game::UIController* ui);

// A round-cornered button with a darker lip under its face, the look of every
// button of the stage: the label stays the button's child "Text".
engine::Node* CasualButton(engine::Node* parent, const std::string& name, const std::string& label,
                           engine::Color face, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           float fontSize);

}  // namespace content
