#pragma once
// UiLayout: the layout pass of one root canvas. It walks the canvas's active
// subtree parents first, computes every RectTransform against its parent
// (see RectTransform), lets LayoutControllers on a node place its children
// before they are computed, and lists the graphics in draw order (tree order,
// back to front) with the canvas-group state that applies to each.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Node;

struct UiElement {
    Handle<Graphic> graphic;
    float groupAlpha = 1.0f;
    bool blocksRaycasts = true;
};

class UiLayout {
  public:
    // Lays the canvas out for a screen of that size (pixels). `stamp` marks
    // the rectangles computed, so stale ones (inactive since) can be told apart.
    static void LayoutCanvas(Canvas& canvas, glm::vec2 screenSize, unsigned stamp,
                             std::vector<UiElement>& out);
    // The stamp of the layout that last computed this rectangle.
    static unsigned StampOf(const class RectTransform& rt);

  private:
    struct Frame {
        UiRect rect;            // parent's rectangle in its own units, relative to its pivot
        glm::vec2 pivotScreen;  // parent's pivot in screen pixels
        glm::vec2 scale;        // screen pixels per parent unit
    };
    static void LayoutNode(Node& node, const Frame& parent, Canvas& canvas, float alpha,
                           bool blocks, unsigned stamp, std::vector<UiElement>& out);
};

}  // namespace engine
