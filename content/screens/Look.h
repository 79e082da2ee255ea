#pragma once
// The game's look: one bright palette and the few building blocks every
// screen uses, so the screens stay consistent.
#include <string>

#include "engine/ui/UiFactory.h"

namespace content::look {

using engine::Color;

inline const Color kSkyTop = engine::ColorFromHex(0x7fd3f7);
inline const Color kBackground = engine::ColorFromHex(0xeaf6ff);
inline const Color kCard = engine::ColorFromHex(0xffffff);
inline const Color kInk = engine::ColorFromHex(0x263238);
inline const Color kMuted = engine::ColorFromHex(0x607d8b);
inline const Color kWater = engine::ColorFromHex(0x29b6f6);
inline const Color kDeepWater = engine::ColorFromHex(0x0288d1);
inline const Color kCoral = engine::ColorFromHex(0xff7043);
inline const Color kGrass = engine::ColorFromHex(0x66bb6a);
inline const Color kGrape = engine::ColorFromHex(0x7e57c2);
inline const Color kSun = engine::ColorFromHex(0xffca28);
inline const Color kDim = Color(0.08f, 0.12f, 0.18f, 0.55f);
inline const Color kWhite = Color(1, 1, 1);

// A text of fixed box at an anchor of its parent.
engine::Text* Label(engine::Node* parent, const std::string& name, const std::string& text,
                    float size, glm::vec2 anchor, glm::vec2 position, glm::vec2 box,
                    Color color = kInk, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    bool bold = false);
// A rounded button of fixed size at an anchor of its parent.
engine::Button* PlacedButton(engine::Node* parent, const std::string& name,
                             const std::string& label, Color color, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, float fontSize = 48.0f);
// A column of the reference width, centred, over the full height: screens put
// their content here so wide screens keep it together and tall ones fill.
engine::Node* Column(engine::Node* parent, const std::string& name);
// The same column kept inside the screen's safe area (clear of the notch and
// the home indicator) and, with clearBottomBanner, above the banner ad at the
// foot of the screen: the column of every screen with buttons.
engine::Node* SafeColumn(engine::Node* parent, const std::string& name,
                         bool clearBottomBanner = true);
// A full-screen dimmed backdrop with a white window in the middle.
engine::Node* Popup(engine::Node* parent, const std::string& name, const std::string& windowName,
                    glm::vec2 size);

}  // namespace content::look
