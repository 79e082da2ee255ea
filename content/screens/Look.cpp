/*
 * Shared builders for the screens' texts, buttons, columns and popups. Each one creates its node
 * through UiFactory and then fixes its rectangle, so callers give anchor, position and size in one
 * call. SafeColumn builds on Column and adds the safe area component to it.
 */
#include "content/screens/Look.h"

#include "game/lib/SimpeSafeArea.h"

namespace content::look {

using engine::RectTransform;
using engine::UiFactory;

engine::Text* Label(engine::Node* parent, const std::string& name, const std::string& text,
                    float size, glm::vec2 anchor, glm::vec2 position, glm::vec2 box, Color color,
                    engine::TextAnchor align, bool bold) {
    engine::Text* t = UiFactory::CreateText(parent, name, text, size, color);
    t->GetRectTransform()->Place(anchor, position, box);
    t->alignment = align;
    t->bold = bold;
    // Text takes no presses, so a label laid over something else leaves the press to what is under
    // it.
    t->raycastTarget = false;
    return t;
}

engine::Button* PlacedButton(engine::Node* parent, const std::string& name,
                             const std::string& label, Color color, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, float fontSize) {
    // The corner radius is half the height, capped at 48: a button 80 high gets 40, one 110 high
    // gets 48.
    engine::Button* b = UiFactory::CreateButton(parent, name, label, color,
                                                std::min(size.y * 0.5f, 48.0f), fontSize);
    b->GetNode()->GetComponent<RectTransform>()->Place(anchor, position, size);
    return b;
}

engine::Node* Column(engine::Node* parent, const std::string& name) {
    RectTransform* column = UiFactory::CreateRect(parent, name);
    // Both anchors share x 0.5, so the width is the plain 1080; in y they span the parent, so a
    // size delta of 0 means its full height.
    column->anchorMin = {0.5f, 0.0f};
    column->anchorMax = {0.5f, 1.0f};
    column->sizeDelta = {1080.0f, 0.0f};
    return column->GetNode();
}

engine::Node* SafeColumn(engine::Node* parent, const std::string& name, bool clearBottomBanner) {
    engine::Node* column = Column(parent, name);
    auto* safe = column->AddComponent<game::SimpeSafeArea>();
    safe->maxWidth = 1080.0f;
    safe->clearBottomBanner = clearBottomBanner;
    // Placed now, so the first frame is drawn in place.
    safe->Apply();
    return column;
}

// Returns the dim, not the window: callers that fill the window look it up under the dim by
// windowName.
engine::Node* Popup(engine::Node* parent, const std::string& name, const std::string& windowName,
                    glm::vec2 size) {
    engine::Image* dim = UiFactory::CreateImage(parent, name, kDim);
    engine::Image* window = UiFactory::CreateImage(dim->GetNode(), windowName, kCard, 48.0f);
    window->GetRectTransform()->Place({0.5f, 0.5f}, {0, 0}, size);
    return dim->GetNode();
}

}  // namespace content::look
