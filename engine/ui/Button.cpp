/*
 * Turns a completed press into a click, with Press as the shared gate for pointer and code.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerUp(glm::vec2 screenPoint, bool overSelf) {
    // Saved before the base handler can change it.
    bool wasPressed = pressed_;
    Selectable::OnPointerUp(screenPoint, overSelf);
    if (wasPressed && overSelf) Press();
}

}  // namespace engine
