#pragma once
// Which clock a tween runs on: game time (stops with a pause, time scale 0)
// or real time (keeps spinning on a paused screen).
#include "engine/core/Time.h"

namespace game {

enum class eUpdateMode { ScaledTime = 0, UnScaledTime = 1 };

inline float TweenDeltaTime(eUpdateMode mode) {
    return mode == eUpdateMode::UnScaledTime ? engine::Time::UnscaledDeltaTime()
                                             : engine::Time::DeltaTime();
}

}  // namespace game
