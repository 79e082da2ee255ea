#pragma once
// AnimCallbackEvent: turns the animation events of its node into calls of a
// callback that code installs (the opening's helicopter, the enemies' speech
// balloons). Animation clips place events by operation name:
//   "CallEvent" with an int        -> callback(n)
//   "CallCommand" with a string    -> callback_cmd(text), one shared by all
//   "CloseSelf"                    -> deactivates its own node
// Until a callback is installed the events do nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class AnimCallbackEvent : public engine::Component {
  public:
    using Callback = std::function<void(int)>;
    using CommandCallback = std::function<void(const std::string&)>;

    void SetCallback(Callback _callback);
    void CallEvent(int n);
    void CallCommand(const std::string& cmd);
    void CloseSelf();

    bool ReceiveMessage(std::string_view name, const engine::MessageArg& arg) override;

    Callback callback = [](int) {};
    static inline CommandCallback callback_cmd = [](const std::string&) {};
};

}  // namespace game
