#pragma once
// SimpleInnerArea: keeps a full-screen rectangle at the 9:16 proportions its
// content was laid out for on screens wider than 9:16, by scaling it down
// uniformly (a = 0.5625 / (width / height)) and growing its height so the
// scaled rectangle still fills its parent's height. The height is read back
// each frame, so the growth settles over a few frames on the fixed point
// height = parent height / a. On 9:16 and taller screens it keeps scale 1
// and no size delta.
//
// For screens on a canvas that keeps their width; the game's canvases
// (Expand) keep the whole reference area on screen and don't need it.
#include <string>

#include "engine/core/Component.h"

namespace game {

class SimpleInnerArea : public engine::Component {
  public:
    static constexpr float kReferenceAspect = 0.5625f;  // 9:16

    std::string s_rect;
    // The last scale and added height, "{a}, {added}".
    std::string s_size;
    float sss = 0.0f;

    void LateUpdate() override;
};

}  // namespace game
