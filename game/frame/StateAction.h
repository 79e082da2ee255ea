#pragma once
// StateAction: one action per state key.
#include <functional>
#include <map>

namespace game {

template <class T>
class StateAction {
  public:
    using ActionFn = std::function<void()>;

    // Replaces the action of a key that has one, adds it otherwise.
    void SetAction(T state, ActionFn action) { actions[state] = std::move(action); }

    // Runs the key's action and returns true; false (and nothing run) without one.
    bool Action(T state) {
        auto it = actions.find(state);
        if (it == actions.end() || !it->second) return false;
        // A copy: the action may replace itself while it runs.
        ActionFn fn = it->second;
        fn();
        return true;
    }

    std::map<T, ActionFn> actions;
};

}  // namespace game
