#pragma once
// AspectFitterScale: holds a UI rectangle at an aspect (width / height) by
// scaling it rather than resizing it, so text and pictures inside keep their
// laid-out sizes relative to each other. Each frame, by aspect_mode:
//   WidthControlsHeight  scale.y so the shown height is width / aspect
//   HeightControlsWidth  scale.x so the shown width is height * aspect
//   FitInParent          the largest uniform fit inside the parent rectangle
//   EnvelopeParent       the smallest uniform cover of the parent rectangle
// (the last two only under a parent UI rectangle). A zero size or aspect
// gives a scale of 0 on that axis rather than a division by zero.
#include "engine/core/Component.h"

namespace game {

class AspectFitterScale : public engine::Component {
  public:
    enum class AspectMode {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4
    };

    AspectMode aspect_mode = AspectMode::None;
    float aspect = 1.0f;

    void Update() override { RequestUpdate(); }
    void RequestUpdate();
};

}  // namespace game
