#pragma once
// Selectable: the base of widgets the pointer presses (Button, Slider). The
// event system sends the pointer to the Selectable nearest above the
// front-most graphic hit; that widget then gets the drag and the release,
// wherever the pointer goes.
//
// While pressed, the target graphic (by default the Graphic on the same node)
// is tinted pressedColor; while not interactable, disabledColor.
// Interactable means: `interactable`, enabled on an active node, and no
// CanvasGroup above with interactable off.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component {
  public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    Color normalColor;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    // ---- from the event system ----------------------------------------------------
    virtual void OnPointerDown(glm::vec2 screenPoint);
    virtual void OnDrag(glm::vec2 screenPoint);
    // overSelf: the release is over this widget (the front-most hit leads here).
    virtual void OnPointerUp(glm::vec2 screenPoint, bool overSelf);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  protected:
    void ApplyTint();
    bool pressed_ = false;
};

}  // namespace engine
