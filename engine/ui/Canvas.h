#pragma once
// Canvas: the root of a screen-space UI tree. Everything below its node that
// carries a RectTransform is laid out against the screen, drawn by the "ui"
// draw pass after the cameras, and hit by the event system's raycasts.
//
// Canvases draw in ascending `sortingOrder` (ties: scene tree order), so the
// highest order is in front. A Canvas below another canvas is part of that
// canvas (it draws in tree order there and its sorting order is ignored).
//
// Scaling. Screens are built at `referenceResolution` (1080 x 1920 canvas
// units). The scale factor s maps canvas units to screen pixels and the
// canvas is screen size / s units large:
//   Expand (default)       s = min(sw / rw, sh / rh): the whole reference
//                          area always fits; a wider screen (3:4) gets extra
//                          width, a taller one (9:19.5) extra height.
//   Shrink                 s = max(sw / rw, sh / rh): the reference area
//                          always covers the screen; the longer side is cut.
//   MatchWidthOrHeight     s = 2^lerp(log2(sw / rw), log2(sh / rh), match):
//                          match 0 keeps the width, 1 keeps the height.
// Expand is the default because a portrait game must never lose a button off
// the edge; screens stretch backgrounds with anchors to fill the extra space.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
  public:
    enum class ScaleMode { Expand, Shrink, MatchWidthOrHeight };

    int sortingOrder = 0;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScaleMode scaleMode = ScaleMode::Expand;
    float matchWidthOrHeight = 0.0f;  // MatchWidthOrHeight only

    // Screen pixels per canvas unit for a screen of that size.
    float ScaleFactorFor(glm::vec2 screenSize) const;
    // The values of the last layout: pixels per unit, and the canvas size in units.
    float ScaleFactor() const { return scaleFactor_; }
    glm::vec2 CanvasSize() const { return canvasSize_; }

    // True when no canvas sits above this one (it is drawn and sorted itself).
    bool IsRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class UiLayout;
    float scaleFactor_ = 1.0f;
    glm::vec2 canvasSize_{1080.0f, 1920.0f};
};

}  // namespace engine
