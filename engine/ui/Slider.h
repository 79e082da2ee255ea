#pragma once
// Slider: a value from 0 to 1 shown by a fill. The fill rectangle's anchors
// are driven: along the slider's direction it spans 0 .. value of its parent
// (the "fill area"), across it the whole parent. An optional handle sits at
// the value. Pressing or dragging on the slider sets the value from the
// pointer's place along the fill area (the slider's own rectangle if no fill).
#include "engine/core/Handle.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public LayoutController {
  public:
    enum class Direction { LeftToRight, BottomToTop };

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    UiEvent<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped to 0..1; listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    void OnPointerDown(glm::vec2 screenPoint) override;
    void OnDrag(glm::vec2 screenPoint) override;
    void SetLayout(RectTransform& self) override;

  private:
    void SetFromPointer(glm::vec2 screenPoint);
    float value_ = 0.0f;
};

}  // namespace engine
