#pragma once
// BillBoard: turns a sprite or effect to face the main camera each frame,
// looking at its own position minus the camera's forward, so it stays square
// to the view however the camera is turned. Nothing without a main camera.
#include "engine/core/Component.h"

namespace game {

class BillBoard : public engine::Component {
  public:
    void Update() override;
};

}  // namespace game
