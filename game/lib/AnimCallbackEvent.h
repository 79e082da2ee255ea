#pragma once
// AnimCallbackEvent: turns animation events on its node into calls of a
// callback the code installs. Clips name its operations as event functions:
//   "CallEvent"   (int n)     calls `callback` with n
//   "CallCommand" (string s)  calls the shared `callback_cmd` with s
//   "CloseSelf"               deactivates the node (an animation that ends by
//                             hiding what it showed)
// Until something is installed, the callbacks do nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class AnimCallbackEvent : public engine::Component {
  public:
    void SetCallback(std::function<void(int)> _callback);
    void CallEvent(int n);
    void CallCommand(const std::string& cmd);
    void CloseSelf();

    bool ReceiveMessage(std::string_view name, const engine::MessageArg& arg) override;

    std::function<void(int)> callback = [](int) {};
    // One for every instance: commands go to whoever listens for them.
    static std::function<void(const std::string&)> callback_cmd;
};

}  // namespace game
