#pragma once
// Conv3d2d: pins a UI rectangle over a world object (a label over an enemy,
// a marker over a goal): each frame its pivot moves to the screen point of
// target's world position as the main camera sees it. It works from the
// parent rectangle's last layout; nothing without a target, a main camera or
// a parent rectangle.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class Conv3d2d : public engine::Component {
  public:
    engine::Handle<engine::Node> target;

    void Update() override;
};

}  // namespace game
