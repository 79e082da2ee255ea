/*
 * Turns the node's laid-out screen rectangle into one quad or rounded rectangle: aspect fit first,
 * then the fill cut, then the corner radius in pixels, each step working on the rectangle the last
 * one left.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

void Image::PopulateMesh(UiMesh& mesh, const UiDrawContext& context) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    UiRect r = rt->ScreenRect();
    UiRect uv = sprite.Uv();
    if (preserveAspect && sprite) {
        glm::vec2 s = sprite.Size();
        // The smaller ratio wins so that nothing sticks out: 200x100 with a 50x50 sprite gives
        // min(4, 2) = 2, a 100x100 picture.
        float fit = std::min(r.Width() / s.x, r.Height() / s.y);
        glm::vec2 size = s * fit, c = r.Center();
        r = {c - size * 0.5f, c + size * 0.5f};
    }
    if (type == Type::Filled) {
        float t = std::clamp(fillAmount, 0.0f, 1.0f);
        if (t <= 0.0f) return;
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        float len = r.max[axis] - r.min[axis], uvLen = uv.max[axis] - uv.min[axis];
        // Rectangle and uv lose the same fraction, so the sprite is cropped, not squeezed.
        if (fillOrigin == FillOrigin::Start) {
            r.max[axis] = r.min[axis] + len * t;
            uv.max[axis] = uv.min[axis] + uvLen * t;
        } else {
            r.min[axis] = r.max[axis] - len * t;
            uv.min[axis] = uv.max[axis] - uvLen * t;
        }
    }
    float radiusPx = cornerRadius * std::min(rt->ScreenScale().x, rt->ScreenScale().y);
    Color c = DrawColor(context);
    if (radiusPx >= 1.0f)
        mesh.AddRoundedRect(r, radiusPx, c, sprite.texture, uv);
    else
        mesh.AddQuad(r, c, sprite.texture, uv);
}

}  // namespace engine
