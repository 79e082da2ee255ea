#pragma once
// InputBlocker: on the node registered as "InputBlocker". Its child "Canvas"
// is a top-most canvas with a full-screen raycast target, so while it is
// active it swallows every press meant for the UI behind it (ads and other
// modal steps). Back-key handlers skip their action while IsBlock().
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/frame/ObjectItem.h"

namespace game {

class InputBlocker : public engine::Component {
  public:
    ObjectItem<engine::Node> ui{"Canvas"};

    // Activates or deactivates the blocking canvas.
    void SetBlock(bool enable) {
        if (engine::Node* canvas = ui.Get(GetNode())) canvas->SetActive(enable);
    }
    // The blocking canvas is active in the scene (it and all its parents).
    bool IsBlock() {
        engine::Node* canvas = ui.Get(GetNode());
        return canvas && canvas->ActiveInHierarchy();
    }
};

}  // namespace game
