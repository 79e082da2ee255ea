#pragma once
// SimpeSafeArea: keeps a UI rectangle inside the screen's safe area (clear of
// the notch, the home indicator and the system bars) by setting its anchors
// to the safe area as fractions of the screen. It redoes this whenever the
// screen's size or insets change, so a rotated or resized window follows.
//
// Two choices for the screens that use it:
//   maxWidth           0: the rectangle spans the safe width. Above 0 it is a
//                      centred column at most that many canvas units wide (the
//                      screens' reference column of 1080), narrower only when
//                      the safe width is.
//   clearBottomBanner  the bottom edge also rises above the anchored banner ad
//                      at the foot of the safe area, so nothing sits under it.
//                      The banner's height is the adaptive banner's for this
//                      screen width, reserved whether or not an ad has loaded,
//                      so the layout never jumps when one arrives.
//
// The rectangle's offsets are reset (anchored position 0, height delta 0): it
// is meant for a rectangle that fills its parent, the canvas.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Screen.h"

namespace engine {
class RectTransform;
}

namespace game {

class SimpeSafeArea : public engine::Component {
  public:
    float maxWidth = 0.0f;
    bool clearBottomBanner = false;

    // Screen size at the last adjustment.
    int pre_w = 0;
    int pre_h = 0;

    void Update() override;
    // Adjusts now, whether or not the screen changed.
    void Apply();

    // The pixel rows the bottom banner takes on a screen this wide.
    static int BannerHeightFor(int screenWidth);
    // The area kept free for the screens' content, in pixels from the
    // bottom-left (x, y, width, height): the safe area, less the banner strip
    // when asked.
    static glm::vec4 FreeArea(bool clearBottomBanner);

  private:
    engine::SafeInsets preInsets_;
    bool preBanner_ = false;
};

}  // namespace game
