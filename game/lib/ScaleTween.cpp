/*
 * Advances a looping clock and samples the three curves at its fraction to set the scale.
 */
#include "game/lib/ScaleTween.h"

#include <cmath>

#include "engine/core/Node.h"

namespace game {

void ScaleTween::Update() {
    float t = 0.0f;
    if (onceLoopSec > 0.0f) {
        // The overshoot carries into the next loop: 0.9 + 0.3 in a 1 s loop gives 0.2.
        m_sec = std::fmod(m_sec + TweenDeltaTime(updateMode), onceLoopSec);
        // fmod keeps the sign of its input, so a negative time is wrapped back into the loop.
        if (m_sec < 0.0f) m_sec += onceLoopSec;
        t = m_sec / onceLoopSec;
    } else {
        // Without a positive length there is nothing to divide by, so the curves are held at their
        // start.
        m_sec = 0.0f;
    }
    GetNode()->SetLocalScale({m_curveX.Evaluate(t), m_curveY.Evaluate(t), m_curveZ.Evaluate(t)});
}

}  // namespace game
