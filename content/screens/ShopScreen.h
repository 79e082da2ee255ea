#pragma once
// The skin shop's screen under "LayerCharSelect": the header with the points
// and the close button, the two tabs, the grid of skin tiles with its tile
// template, the draw button, the skins' pictures (rendered from the models
// under "CharSrc" when the screen is built) and the three popups, in English
// and Japanese by the system language.
#include "engine/core/Node.h"

namespace content {

// Fills the layer node (a child of the app root) and puts LayerCharSelect on it.
void BuildShopLayer(engine::Node* layer, engine::Node* charSrc);

}  // namespace content
