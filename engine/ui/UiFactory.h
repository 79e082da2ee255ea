#pragma once
// UiFactory: shorthands for building screens in code, the way an editor's
// "create UI element" menu would. Every node made has a RectTransform; the
// caller sets its anchors, pivot, position and size afterwards.
//
//   Node* root = UiFactory::CreateCanvas(scene, "LayerTitle", 10);
//   RectTransform* panel = UiFactory::CreateImage(root, "Window", Color(1, 1, 1),
//   32)->GetRectTransform(); panel->Place({0.5f, 0.5f}, {0, 0}, {900, 600}); Button* start =
//   UiFactory::CreateButton(panel->GetNode(), "ButtonStart", "Start", ColorFromHex(0x4fc3f7));
//
// A button gets an Image (its target graphic) and a child label named "Text",
// the editor's default name, which screens do not file.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

class UiFactory {
  public:
    // A root canvas node of the scene (a Canvas and a RectTransform).
    static Node* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
    // A canvas node below another node (an overlay's own canvas).
    static Node* CreateCanvas(Node* parent, const std::string& name, int sortingOrder = 0);
    // A child with a RectTransform that stretches over its parent.
    static RectTransform* CreateRect(Node* parent, const std::string& name);
    static Image* CreateImage(Node* parent, const std::string& name, Color color,
                              float cornerRadius = 0.0f);
    static Text* CreateText(Node* parent, const std::string& name, const std::string& text,
                            float fontSize, Color color = Color(0.196f, 0.196f, 0.196f));
    // An image with a Button and a centred label "Text" (white, bold).
    static Button* CreateButton(Node* parent, const std::string& name, const std::string& label,
                                Color color, float cornerRadius = 24.0f, float fontSize = 44.0f);
    // A horizontal slider: a rounded track, a fill area with a fill, no handle.
    static Slider* CreateSlider(Node* parent, const std::string& name, Color track, Color fill);
};

}  // namespace engine
