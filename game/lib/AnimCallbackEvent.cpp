/*
 * Routes named animation messages to stored functions. ReceiveMessage matches the name, unpacks
 * the argument and hands it to the method of that name; its result tells whether the name was
 * known. The int callback belongs to one component, while the string callback is static and
 * shared.
 */
#include "game/lib/AnimCallbackEvent.h"

#include <variant>

#include "engine/core/Node.h"

namespace game {

void AnimCallbackEvent::SetCallback(Callback _callback) {
    callback = std::move(_callback);
}

void AnimCallbackEvent::CallEvent(int n) {
    // SetCallback may have stored an empty function, and calling one would throw.
    if (callback) callback(n);
}

void AnimCallbackEvent::CallCommand(const std::string& cmd) {
    if (callback_cmd) callback_cmd(cmd);
}

void AnimCallbackEvent::CloseSelf() {
    GetNode()->SetActive(false);
}

bool AnimCallbackEvent::ReceiveMessage(std::string_view name, const engine::MessageArg& arg) {
    if (name == "CallEvent") {
        // A clip that carries no number counts as event 0, as an unset int would.
        const int* n = std::get_if<int>(&arg);
        CallEvent(n ? *n : 0);
        return true;
    }
    if (name == "CallCommand") {
        const std::string* cmd = std::get_if<std::string>(&arg);
        // An argument that isn't a string is passed on as empty text, so the callback still runs.
        CallCommand(cmd ? *cmd : std::string());
        return true;
    }
    if (name == "CloseSelf") {
        CloseSelf();
        return true;
    }
    return false;
}

}  // namespace game
