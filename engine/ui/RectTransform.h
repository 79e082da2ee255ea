#pragma once
// RectTransform: the rectangle of a UI node, laid out against its parent's
// rectangle (the canvas's, for the canvas node itself). All values are in the
// parent's units (canvas units below an unscaled parent); y grows upwards.
//
//   anchor box   = parent rect's min + anchorMin .. anchorMax * parent size
//   size         = anchor box size + sizeDelta
//   pivot point  = lerp(anchor box min, max, pivot) + anchoredPosition
//   rect         = the size placed so that `pivot` (0..1 of it) is the pivot point
//
// The node's local scale (x, y) scales the rectangle and its subtree about the
// pivot. Rotation is not supported in UI layout (the node's rotation is ignored).
//
// Layout runs every frame before the UI events and again before drawing (see
// UiLayout), so values set in Update show the same frame. Layout writes the
// node's world position: the pivot in screen pixels, z kept, so that a UI
// node asked where it is answers with its place on the screen, as any other
// node answers with its place in the world; game code may read it but moves
// UI by anchoredPosition. A node under a canvas without a RectTransform
// passes its parent's rectangle through.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Shorthands for building screens in code.
    // Stretches over the whole parent (anchors 0..1, no offsets).
    RectTransform& Stretch();
    // Fixed size at an anchor point of the parent; pivot = anchor.
    RectTransform& Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // Stretches between two anchors with edge insets (left, bottom) and (right, top).
    RectTransform& StretchBetween(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 insetMin = {0, 0},
                                  glm::vec2 insetMax = {0, 0});

    // ---- results of the last layout ---------------------------------------------
    // The rectangle in its own units, relative to the pivot point.
    const UiRect& Rect() const { return rect_; }
    // The rectangle in screen pixels (origin bottom-left).
    const UiRect& ScreenRect() const { return screenRect_; }
    // Screen pixels per own unit (canvas scale times the scales above and of this node).
    glm::vec2 ScreenScale() const { return screenScale_; }
    // The canvas this rectangle was laid out under (null before the first layout).
    Canvas* GetCanvas() const { return canvas_.Get(); }
    // Converts a screen point to this rectangle's own units (relative to the pivot).
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;

  private:
    friend class UiLayout;
    UiRect rect_;
    UiRect screenRect_;
    glm::vec2 screenPivot_{0.0f};
    glm::vec2 screenScale_{1.0f};
    Handle<Canvas> canvas_;
    unsigned layoutStamp_ = 0;
};

}  // namespace engine
