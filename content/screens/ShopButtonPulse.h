#pragma once
// The buttons that open the skin shop (the title's points, the stage's skin
// button) pulse with a badge while their points would buy something new. A
// button gets this look from here: its content goes under "Size" (which the
// pulse scales), with the points in "Size/Point/PointPtText", and
// AddShopButtonPulse adds the badge, the animator with its "Idle" and
// "CanBuy" states, and the CharSelectButton that plays them.
#include <glm/glm.hpp>

#include "engine/core/Node.h"

namespace content {

// Adds "Size/Badge" at `badgeAnchor` of "Size" (the corner it sits on), the
// animator and the CharSelectButton to the button's node, which must have
// its "Size" already.
void AddShopButtonPulse(engine::Node* button, glm::vec2 badgeAnchor = {1.0f, 1.0f});

}  // namespace content
