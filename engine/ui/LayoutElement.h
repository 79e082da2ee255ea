#pragma once
// LayoutElement: what a node asks of the layout group of its parent.
// Sizes are in the parent's units; -1 means "no preference". The grid reads
// ignoreLayout only (its cells have one size); the sizes are for game code
// and layout helpers that copy sizes between elements.
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace engine
