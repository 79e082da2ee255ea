/*
 * Sets the parameter named by m_boolName to false on the animator that is passed in, so the hook
 * holds no animator itself.
 */
#include "game/lib/AnimationSetBool.h"

#include "engine/anim/Animator.h"

namespace game {

void AnimationSetBool::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                    int) {
    animator.SetBool(m_boolName, false);
}

}  // namespace game
