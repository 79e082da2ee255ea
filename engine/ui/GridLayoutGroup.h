#pragma once
// GridLayoutGroup: places the active children of its node in a grid of equal
// cells, row by row from the upper left, each child's RectTransform anchored
// to the upper left corner with its size set to cellSize. Children with a
// LayoutElement that ignores layout, or without a RectTransform, are left alone.
//
// Columns: constraint Flexible fits as many as the width allows (at least
// one); FixedColumnCount / FixedRowCount use constraintCount. The block of
// cells is aligned in the padded area by childAlignment.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Text.h"

namespace engine {

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Component, public LayoutController {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    UiPadding padding;
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Columns and rows for the current children and width.
    glm::ivec2 GridSize(float width) const;
    // Sizes the grid asks for, for its current children (layout helpers read them).
    float MinWidth() const;
    float MinHeight() const;
    float PreferredWidth() const { return MinWidth(); }
    float PreferredHeight() const { return MinHeight(); }
    float FlexibleWidth() const { return -1.0f; }
    float FlexibleHeight() const { return -1.0f; }

    void SetLayout(RectTransform& self) override;

  private:
    int CountLaidOut() const;
    float lastWidth_ = 0.0f;
};

}  // namespace engine
