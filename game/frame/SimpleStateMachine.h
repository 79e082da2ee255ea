#pragma once
// SimpleStateMachine: an integer state, the number of completed ticks in it,
// and one action per state. Boot, the stage loop, the title, the skin reveal
// and the opening are written as such machines.
//
// Run(): remember the state, run its action, then count the tick if the state
// is unchanged, or start the count at 0 if the action moved to another state.
// So after SetState(s) the next Run sees state_cnt == 0 (entry work), and the
// k-th run in a state sees k - 1. The new state's action never runs in the
// tick that switched to it. State -1 (the initial one) and states without an
// action are valid: they only count.
#include "game/frame/StateAction.h"

namespace game {

class SimpleStateMachine {
  public:
    void SetAction(int _state, std::function<void()> fnc_action) {
        action.SetAction(_state, std::move(fnc_action));
    }

    // Callable at any time, also from inside an action.
    void SetState(int _state) {
        state = _state;
        state_cnt = 0;
    }

    void Run() {
        int before = state;
        action.Action(before);
        if (state == before)
            state_cnt++;
        else
            state_cnt = 0;
    }

    int CurrentState() const { return state; }
    int CurrentCounter() const { return state_cnt; }

  private:
    int state = -1;
    int state_cnt = 0;
    StateAction<int> action;
};

}  // namespace game
