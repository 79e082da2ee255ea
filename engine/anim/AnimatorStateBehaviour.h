#pragma once
// A hook on a controller state: code that runs when an animator enters or
// leaves that state (clearing a flag on entry, say).
//
// A behaviour belongs to the controller, which many animators share, so it
// keeps no per-animator data; it reads and writes the animator it is given.
// Hooks run after the frame's pose is applied, with the animator events, in
// the order things happened: a state's exit before the next state's entry.
// Entry runs when a transition starts (a cross-fade's destination enters at
// its start), when Play switches state, and for each layer's default state on
// the animator's first evaluation.
namespace engine {

class Animator;
struct AnimatorStateInfo;

class AnimatorStateBehaviour {
  public:
    virtual ~AnimatorStateBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                              int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                             int /*layer*/) {}
};

}  // namespace engine
