#pragma once
// Billboard: copies the main camera's rotation each frame, the cheaper way to
// keep a flat sprite facing the view. Nothing without a main camera.
#include "engine/core/Component.h"

namespace game {

class Billboard : public engine::Component {
  public:
    void Update() override;
};

}  // namespace game
