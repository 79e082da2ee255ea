#pragma once
// The music and effects switches as a pair of round buttons, "ButtonMusic"
// and "ButtonEffects", for any screen: one tap flips one. Each shows its state
// at a glance - on: filled with the icon in white; off: white with a grey
// icon struck through - and follows the switches wherever they were flipped
// (the title's pair and the pause panel's show the same).
//
//   BuildSoundSwitches(window, {0.5f, 0.0f}, {0, 260});
//
// The buttons are filed by the screen they are built under (SimpleUIBase), so
// a tap plays the click sound and takes the shared click lock like any other
// button of that screen; on a canvas with no screen above they flip by
// themselves.
#include <glm/glm.hpp>

#include "engine/core/Node.h"

namespace content {

// The pair's row, "SoundSwitches", placed at `anchor` of `parent` (pivot =
// anchor) at `position`. Returns the row.
engine::Node* BuildSoundSwitches(engine::Node* parent, glm::vec2 anchor, glm::vec2 position);

}  // namespace content
