/*
 * Builds UI nodes in layers: CreateRect makes a stretched child, CreateImage and CreateText put
 * one graphic on such a child, and CreateButton and CreateSlider assemble those pieces into
 * widgets. Nothing is remembered between calls. Apart from the canvas functions, each returns a
 * component rather than the node, so callers go through GetNode() to add children.
 */
#include "engine/ui/UiFactory.h"

namespace engine {

Node* UiFactory::CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    Node* node = scene.CreateRoot(name);
    node->AddComponent<RectTransform>();
    node->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return node;
}

Node* UiFactory::CreateCanvas(Node* parent, const std::string& name, int sortingOrder) {
    Node* node = parent->CreateChild(name);
    node->AddComponent<RectTransform>();
    node->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return node;
}

// The image, text, button and slider functions all reach this one, so each widget fills its parent
// until the caller places it.
RectTransform* UiFactory::CreateRect(Node* parent, const std::string& name) {
    Node* node = parent->CreateChild(name);
    auto* rt = node->AddComponent<RectTransform>();
    rt->Stretch();
    return rt;
}

Image* UiFactory::CreateImage(Node* parent, const std::string& name, Color color,
                              float cornerRadius) {
    RectTransform* rt = CreateRect(parent, name);
    auto* image = rt->GetNode()->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return image;
}

Text* UiFactory::CreateText(Node* parent, const std::string& name, const std::string& text,
                            float fontSize, Color color) {
    RectTransform* rt = CreateRect(parent, name);
    auto* label = rt->GetNode()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

Button* UiFactory::CreateButton(Node* parent, const std::string& name, const std::string& label,
                                Color color, float cornerRadius, float fontSize) {
    Image* image = CreateImage(parent, name, color, cornerRadius);
    auto* button = image->GetNode()->AddComponent<Button>();
    button->targetGraphic = image;
    Text* text = CreateText(image->GetNode(), "Text", label, fontSize, Color(1, 1, 1));
    text->bold = true;
    // The label passes hits through to the button's image.
    text->raycastTarget = false;
    return button;
}

Slider* UiFactory::CreateSlider(Node* parent, const std::string& name, Color track, Color fill) {
    Image* background = CreateImage(parent, name, track, 20.0f);
    Node* node = background->GetNode();
    // The fill's anchors are resolved against this area, not the track, so insetting the area
    // insets the fill and leaves the track alone.
    RectTransform* area = CreateRect(node, "Fill Area");
    Image* fillImage = CreateImage(area->GetNode(), "Fill", fill, 20.0f);
    // The fill lies over the track; without this it could take hits meant for the background, the
    // slider's target graphic.
    fillImage->raycastTarget = false;
    auto* slider = node->AddComponent<Slider>();
    slider->targetGraphic = background;
    slider->fillRect = fillImage->GetRectTransform();
    return slider;
}

}  // namespace engine
