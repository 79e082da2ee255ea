#pragma once
// Graphic: the base of everything a canvas draws and raycasts (Image,
// RawImage, Text, and invisible hit areas). A graphic draws in its node's
// RectTransform, in tree order within its canvas (later is in front).
//
// The drawn colour is color x tint x the alpha of the CanvasGroups above. The
// tint belongs to the Selectable (button, slider) that targets this graphic;
// game code sets `color`.
//
// Raycasts: a graphic is hit where its screen rectangle contains the point,
// if raycastTarget is on, the graphic is live, and no CanvasGroup above it
// blocks raycasts off. Transparency does not matter: a colour of alpha 0 is
// still a target (an invisible full-screen image is how input is blocked).
#include <glm/glm.hpp>

#include "engine/render/Color.h"

#include "engine/core/Component.h"

namespace engine {

class RectTransform;
class UiMesh;

// What a graphic may need to know while it makes its triangles.
struct UiDrawContext {
    // Renderer pixels per screen pixel (1 unless the renderer has a logical size).
    float rendererScale = 1.0f;
    // Alpha of the canvas groups above the graphic.
    float groupAlpha = 1.0f;
};

class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;
    // Set by the Selectable that targets this graphic.
    Color tint;

    // The node's RectTransform, or null.
    RectTransform* GetRectTransform() const;
    // color x tint x group alpha.
    Color DrawColor(const UiDrawContext& context) const;

    // Appends this graphic's triangles, in screen pixels. Nothing by default.
    virtual void PopulateMesh(UiMesh& mesh, const UiDrawContext& context);
    // Whether this graphic takes a hit at a screen point (its rectangle by default).
    virtual bool IsRaycastHit(glm::vec2 screenPoint) const;
};

}  // namespace engine
