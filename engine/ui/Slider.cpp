/*
 * Maps pointer places to a value and the value to anchors. A press or drag goes through
 * SetFromPointer to SetValue, which clamps, stores and notifies; SetLayout turns the stored value
 * into anchors at the next layout pass.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

void Slider::SetValueWithoutNotify(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
}

void Slider::SetValue(float value) {
    float before = value_;
    SetValueWithoutNotify(value);
    // Compares clamped values: at 1, dragging further past the end stays silent.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetFromPointer(glm::vec2 p) {
    // The fill's parent is measured, since the fill itself shrinks with the value.
    RectTransform* area = nullptr;
    if (RectTransform* fill = fillRect.Get())
        if (Node* parent = fill->GetNode()->Parent()) area = parent->GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const UiRect& r = area->ScreenRect();
    int axis = direction == Direction::LeftToRight ? 0 : 1;
    float len = r.max[axis] - r.min[axis];
    if (len <= 0) return;
    SetValue((p[axis] - r.min[axis]) / len);
}

void Slider::OnPointerDown(glm::vec2 p) {
    // The base sets pressed_, so it must run first.
    Selectable::OnPointerDown(p);
    if (pressed_) SetFromPointer(p);
}

void Slider::OnDrag(glm::vec2 p) {
    if (pressed_) SetFromPointer(p);
}

void Slider::SetLayout(RectTransform&) {
    int axis = direction == Direction::LeftToRight ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {1.0f, 1.0f};
        fill->anchorMax[axis] = value_;
        fill->sizeDelta[axis] = 0.0f;
        fill->anchoredPosition[axis] = 0.0f;
    }
    // Both anchors meet at the value and sizeDelta is left alone, so the handle keeps its own
    // length.
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {0.0f, 0.0f};
        handle->anchorMax = {1.0f, 1.0f};
        handle->anchorMin[axis] = handle->anchorMax[axis] = value_;
        handle->anchoredPosition[axis] = 0.0f;
    }
}

}  // namespace engine
