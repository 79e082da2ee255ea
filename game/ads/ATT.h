#pragma once
// ATT: the bridge to the platform's tracking-consent prompt. The ad manager
// asks it for the status and, while that is not determined, has it show the
// prompt and starts the ad network from the answer. Answers arrive as the
// platform's texts through ATTAlertResult.
#include <functional>
#include <string>

namespace game {

class ATT {
  public:
    enum class ATTStatus {
        error = -1,
        notDetermined = 0,
        restricted = 1,
        denied = 2,
        authorized = 3
    };
    using Callback = std::function<void(ATTStatus)>;

    static ATTStatus GetAttStatus();
    // Stores the callback (replacing one still waiting) and shows the prompt.
    static void ShowRequestATTAlert(Callback callback);
    // The prompt's answer as text. The waiting callback is taken and cleared
    // before it is called, so it runs at most once; with none waiting the
    // answer is dropped.
    static void ATTAlertResult(const std::string& result);
    // Exact comparison: any text but the four names is `error`.
    static ATTStatus StatusStrToEnumStatus(const std::string& status);

    // The callback waiting for an answer (empty when no prompt is open).
    static Callback& ATTAlertResultCallback();
};

}  // namespace game
