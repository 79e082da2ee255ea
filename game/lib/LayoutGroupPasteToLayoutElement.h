#pragma once
// LayoutGroupPasteToLayoutElement: lets a grid's own size drive the layout
// element on this node, so a scroll list's content or a panel grows with its
// rows. Each frame, once any of the grid's six sizes (min, preferred and
// flexible width and height) has moved by more than TOLERANCE since the last
// copy, the sizes whose bool is set are copied across and all six remembered.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/GridLayoutGroup.h"

namespace game {

class LayoutGroupPasteToLayoutElement : public engine::Component {
  public:
    static constexpr float TOLERANCE = 0.001f;

    engine::Handle<engine::GridLayoutGroup> linkTarget;
    bool minWidth = false;
    bool minHeight = false;
    bool preferredWidth = false;
    bool preferredHeight = false;
    bool flexibleWidth = false;
    bool flexibleHeight = false;

    // The grid's sizes at the last copy; the first frame always copies.
    float last_minWidth = -2.0f;
    float last_minHeight = -2.0f;
    float last_preferredWidth = -2.0f;
    float last_preferredHeight = -2.0f;
    float last_flexibleWidth = -2.0f;
    float last_flexibleHeight = -2.0f;

    void Update() override;
};

}  // namespace game
