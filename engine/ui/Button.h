#pragma once
// Button: calls its click listeners when the pointer is pressed on it and
// released over it (the release's front-most hit leads to this same button),
// while it is interactable. Dragging off and releasing elsewhere cancels.
//
// Listeners are plain functions; a lambda that captures `this` is not
// remapped by Instantiate, so wire listeners after copying (in Awake/Init).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
  public:
    UiEvent<> onClick;

    // What a click does, for code and tests: the listeners run if interactable.
    void Press();

    void OnPointerUp(glm::vec2 screenPoint, bool overSelf) override;
};

}  // namespace engine
