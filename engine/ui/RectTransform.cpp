/*
 * Sets anchors and offsets for the next layout to use, and converts screen points with the pivot
 * and scale the last layout stored.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
    return *this;
}

RectTransform& RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::StretchBetween(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 insetMin,
                                             glm::vec2 insetMax) {
    anchorMin = aMin;
    anchorMax = aMax;
    // Offsets: min edge moves in by insetMin, max edge by insetMax.
    sizeDelta = -(insetMin + insetMax);
    // Reads pivot, so set that first. Anchors 0 to 1, parent 100 wide, pivot 0.5, insets 10 and
    // 30: size 60, offset -10, spanning 10 to 70.
    anchoredPosition = insetMin * (glm::vec2(1.0f) - pivot) - insetMax * pivot;
    return *this;
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 p) const {
    // Keeps a mirrored axis negative and turns a zero scale into 1e-6, so the division stays
    // finite.
    glm::vec2 s = glm::max(glm::abs(screenScale_), glm::vec2(1e-6f)) *
                  glm::sign(screenScale_ + glm::vec2(1e-12f));
    return (p - screenPivot_) / s;
}

}  // namespace engine
