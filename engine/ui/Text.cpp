/*
 * Draws a string as one textured quad. PopulateMesh builds the style in renderer pixels, gets a
 * cached picture from TextLayout and divides its size back to screen pixels for placing.
 * PreferredSize measures in screen pixels and converts to the rectangle's own units; both read the
 * last layout's results.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMesh.h"

namespace engine {
namespace {

// Relies on the enum's row order: LowerCenter is 7, so 7 % 3 = 1 gives x 0.5 and 7 / 3 = 2 gives y
// 0, the bottom.
glm::vec2 AnchorFraction(TextAnchor a) {
    int i = int(a);
    return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

}  // namespace

glm::vec2 Text::PreferredSize() const {
    RectTransform* rt = GetRectTransform();
    glm::vec2 scale = rt ? rt->ScreenScale() : glm::vec2(1.0f);
    if (scale.x <= 0 || scale.y <= 0) return {0, 0};
    TextStyle style;
    style.pixelSize = std::max(1, int(std::lround(fontSize * scale.y)));
    style.bold = bold;
    style.lineSpacing = lineSpacing;
    if (rt && horizontalOverflow == Overflow::Wrap) style.wrapWidth = rt->ScreenRect().Width();
    return TextLayout::Measure(text, style) / scale;
}

void Text::PopulateMesh(UiMesh& mesh, const UiDrawContext& context) {
    RectTransform* rt = GetRectTransform();
    if (!rt || text.empty()) return;
    const UiRect& r = rt->ScreenRect();
    const float pixelsPerScreen = context.rendererScale > 0 ? context.rendererScale : 1.0f;
    glm::vec2 a = AnchorFraction(alignment);
    TextStyle style;
    style.pixelSize =
        std::max(1, int(std::lround(fontSize * rt->ScreenScale().y * pixelsPerScreen)));
    style.bold = bold;
    style.lineSpacing = lineSpacing;
    style.lineAlign = a.x;
    if (horizontalOverflow == Overflow::Wrap) style.wrapWidth = r.Width() * pixelsPerScreen;
    auto texture = TextLayout::Render(text, style);
    if (!texture) return;
    // The picture has a one-pixel margin; place the block by its anchor and
    // snap to whole renderer pixels so glyphs are not resampled.
    glm::vec2 size = glm::vec2(float(texture->Width()), float(texture->Height())) / pixelsPerScreen;
    // A block larger than the rectangle makes the difference negative and runs over the edge, on
    // both sides when centred.
    glm::vec2 origin = r.min + (r.Size() - size) * a;
    // At 2 renderer pixels per screen pixel, 10.3 becomes 21 / 2 = 10.5.
    origin = glm::round(origin * pixelsPerScreen) / pixelsPerScreen;
    mesh.AddQuad({origin, origin + size}, DrawColor(context), texture);
}

}  // namespace engine
