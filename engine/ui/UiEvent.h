#pragma once
// UiEvent: the listener list of a widget (a button's click, a slider's value
// change). Listeners may add or remove listeners while being invoked: the
// invocation runs over the list as it was when it started.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return int(listeners_.size()); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& listener : snapshot)
            if (listener) listener(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
