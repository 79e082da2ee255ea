#pragma once
// The water gun model: a chunky toy gun with a water tank, its grip at the
// node's origin and its barrel along local +x, drawn at twice its size in
// hand (the avatar holds it at scale 0.5).
#include "engine/core/Node.h"

namespace content {

// The template, inactive, as a child of parent.
engine::Node* BuildGunTemplate(engine::Node* parent);

}  // namespace content
