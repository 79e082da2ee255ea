#pragma once
// AnimationSetBool: a hook on an animator state that clears a bool parameter
// each time the state is entered (re-entries too), so a one-shot flag set by
// code ("landing", "lose") doesn't send the animator back into the state it
// just played.
#include <string>

#include "engine/anim/AnimatorStateBehaviour.h"

namespace game {

class AnimationSetBool : public engine::AnimatorStateBehaviour {
  public:
    explicit AnimationSetBool(std::string boolName = {}) : m_boolName(std::move(boolName)) {}

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                      int layer) override;

    std::string m_boolName;
};

}  // namespace game
