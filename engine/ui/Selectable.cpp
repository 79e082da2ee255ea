/*
 * Tracks the press between pointer down and up and picks the target graphic's tint from it; Update
 * repeats the choice, so a change of interactable or of a CanvasGroup shows without a pointer
 * event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // Starts at the widget's own node, so a group there counts too; a disabled group blocks
    // nothing.
    for (Node* n = GetNode(); n; n = n->Parent())
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->interactable) return false;
    return true;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
    if (Graphic* g = targetGraphic.Get()) {
        if (!IsInteractable())
            g->tint = disabledColor;
        else if (pressed_)
            g->tint = pressedColor;
        else
            g->tint = normalColor;
    }
}

void Selectable::Update() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Ends the press here, or the widget could come back still pressed.
    pressed_ = false;
    if (Graphic* g = targetGraphic.Get()) g->tint = normalColor;
}

void Selectable::OnPointerDown(glm::vec2) {
    pressed_ = IsInteractable();
    ApplyTint();
}

void Selectable::OnDrag(glm::vec2) {}

void Selectable::OnPointerUp(glm::vec2, bool) {
    pressed_ = false;
    ApplyTint();
}

}  // namespace engine
