#pragma once
// Interface stand-in: the real header comes with the gun code.
#include "engine/core/Component.h"

namespace game {

class BulletShooter;

class BallisticLine : public engine::Component {
  public:
    virtual void UpdateLine(BulletShooter& shooter);
    virtual void SetVisible(bool visible);
    bool isShowLine = false;
};

}  // namespace game
