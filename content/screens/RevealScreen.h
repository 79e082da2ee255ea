#pragma once
// The skin reveal's screen under "LayerCharGet": a small studio in the world
// (its own camera, a backdrop with turning rays, a stage disc, "CharPos" with
// "Root" for the revealed model and "Dmy" with the stand-by model) and a
// canvas over it with the got-it message, the already-owned notice, the
// buttons and a black cover, in English and Japanese by the system language.
#include "engine/core/Node.h"

namespace content {

// Fills the layer node (a child of the app root) and puts LayerCharGet on it;
// the stand-by model is cloned from the starting skin's model under charSrc.
void BuildRevealLayer(engine::Node* layer, engine::Node* charSrc);

}  // namespace content
