#pragma once
// RectTransformUtil: a node seen as a UI rectangle, and the rectangle made to
// fill its parent.
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace game {

class RectTransformUtil {
  public:
    // Null when the node is not a UI rectangle.
    static engine::RectTransform* AsRectTransform(const engine::Node* _transform) {
        return _transform ? _transform->GetComponent<engine::RectTransform>() : nullptr;
    }
    // Anchors (0, 0)..(1, 1) with no offsets: the rectangle fills its parent.
    static void FitToParent(engine::RectTransform* _transform) {
        if (_transform) _transform->Stretch();
    }
};

}  // namespace game
