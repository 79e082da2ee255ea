/*
 * Fits a UI rectangle to the screen's safe area by moving its anchors. Update compares the screen
 * size, insets and banner flag with those last applied and calls Apply on a difference. Apply
 * records the new values, gets the usable area from FreeArea and can then narrow the rectangle to
 * maxWidth.
 */
#include "game/lib/SimpeSafeArea.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/platform/ads/AdSize.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

int SimpeSafeArea::BannerHeightFor(int screenWidth) {
    return engine::ads::AdSize::PortraitAnchoredAdaptive(screenWidth).height;
}

// The result holds x, y, width and height in that order, with y counted from the bottom edge.
glm::vec4 SimpeSafeArea::FreeArea(bool clearBottomBanner) {
    glm::vec4 area = engine::Screen::SafeArea();
    if (clearBottomBanner) {
        // The banner may take all but 1 of the height: an area 800 high with a banner of 60 leaves
        // 740, while a banner taller than the area leaves 1.
        const float banner = std::min(float(BannerHeightFor(engine::Screen::Width())), area.w - 1);
        area.y += banner;
        area.w -= banner;
    }
    return area;
}

void SimpeSafeArea::Update() {
    const engine::SafeInsets in = engine::Screen::GetSafeInsets();
    // maxWidth isn't compared here, so after changing it alone, call Apply.
    const bool same = engine::Screen::Width() == pre_w && engine::Screen::Height() == pre_h &&
                      in.top == preInsets_.top && in.bottom == preInsets_.bottom &&
                      in.left == preInsets_.left && in.right == preInsets_.right &&
                      clearBottomBanner == preBanner_;
    if (!same) Apply();
}

void SimpeSafeArea::Apply() {
    auto* rect = GetComponent<engine::RectTransform>();
    // Leaves before anything is recorded, so Update tries again each frame until there is a
    // rectangle.
    if (!rect) return;
    pre_w = engine::Screen::Width();
    pre_h = engine::Screen::Height();
    preInsets_ = engine::Screen::GetSafeInsets();
    preBanner_ = clearBottomBanner;

    const glm::vec2 screen{float(pre_w), float(pre_h)};
    const glm::vec4 area = FreeArea(clearBottomBanner);
    // Anchors are fractions of the parent, so this expects a parent that covers the whole screen.
    // On a width of 1000, an area from 50 to 950 gives 0.05 and 0.95.
    rect->anchorMin = glm::vec2(area.x, area.y) / screen;
    rect->anchorMax = glm::vec2(area.x + area.z, area.y + area.w) / screen;
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta.y = 0.0f;
    rect->sizeDelta.x = 0.0f;
    if (maxWidth > 0.0f) {
        // Canvas units across the safe width, at the scale the canvas lays
        // this screen out with.
        const auto* canvas = GetNode()->GetComponentInParent<engine::Canvas>();
        const float scale = canvas ? canvas->ScaleFactorFor(screen) : 1.0f;
        const float safeUnits = area.z / (scale > 0.0f ? scale : 1.0f);
        // sizeDelta adds to the anchored width, so a negative value narrows it: a limit of 600 on
        // 800 safe units gives -200. On 500 units the difference is positive and is cut to 0, so
        // the rectangle never grows past the safe area.
        rect->sizeDelta.x = std::min(maxWidth - safeUnits, 0.0f);
    }
}

}  // namespace game
