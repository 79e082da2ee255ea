#pragma once
// BeltConveyor: a conveyor whose moving surface is an animation. Its look
// (which way the treads run) comes from the template; the speed only sets how
// fast the surface animation plays, through the float parameter
// "AnimationSpeed" of the belt's animator: |speed| x animationScale.
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "game/stage/map/Conveyor.h"

namespace game {

class BeltConveyor : public Conveyor {
  public:
    static inline const int AnimationSpeedHash = engine::Animator::StringToHash("AnimationSpeed");

    engine::Handle<engine::Animator> animator;
    float animationScale = 0.64f;
    // The last rate written to the animator; -1 until the first write.
    float lastAnimationSpeed = -1.0f;

  protected:
    void OnChangeSpeed(float before, float after) override;
};

}  // namespace game
