#pragma once
// TrackingConsent: the platform's tracking-consent prompt. It speaks in the
// platform's answer texts: "notDetermined", "restricted", "denied",
// "authorized". This platform has no prompt: the status is "authorized", and a
// prompt asked for answers "authorized" at once, before RequestPrompt returns.
#include <functional>
#include <string>

namespace engine {

class TrackingConsent {
  public:
    // The current status as its answer text.
    static std::string StatusText();
    // Shows the prompt; `answer` receives the answer text (the status afterwards).
    static void RequestPrompt(const std::function<void(const std::string&)>& answer);
    // Tests: a device that has not answered yet reports "notDetermined".
    static void SetStatusText(std::string status);
};

}  // namespace engine
