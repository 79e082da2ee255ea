#pragma once
// ScaleTween: pulses its node by three curves, one per axis, over a loop of
// onceLoopSec seconds: the local scale is each curve at the loop's fraction
// (0..1). The curves are the engine's piecewise-linear curves; a curve with
// no keys is 1, so an axis left alone keeps its size.
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "game/lib/TweenUpdateMode.h"

namespace game {

class ScaleTween : public engine::Component {
  public:
    eUpdateMode updateMode = eUpdateMode::ScaledTime;
    engine::Curve m_curveX;
    engine::Curve m_curveY;
    engine::Curve m_curveZ;
    float onceLoopSec = 1.0f;
    float m_sec = 0.0f;  // time into the loop

    void Update() override;
};

}  // namespace game
