#pragma once
// Text: a label. The string is UTF-8 and may mix English and Japanese (see
// Font). fontSize is in the rectangle's own units (canvas units under an
// unscaled parent), so text keeps its size relative to the screen layout; the
// glyphs are rendered at the final pixel size, so they stay sharp.
//
// The block of lines is placed in the rectangle by `alignment`; with
// horizontalOverflow Wrap (default) lines wrap at the rectangle's width, with
// Overflow they run past it. Vertically the block may overflow the rectangle.
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    enum class Overflow { Wrap, Overflow };

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    std::string text;
    float fontSize = 40.0f;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Overflow horizontalOverflow = Overflow::Wrap;
    float lineSpacing = 1.0f;

    // Size of the laid-out block in the rectangle's own units.
    glm::vec2 PreferredSize() const;

    void PopulateMesh(UiMesh& mesh, const UiDrawContext& context) override;
};

}  // namespace engine
