#pragma once
// Download: waits for one web request of a start-up download (the settings
// document, the banner document, a banner picture) and tells a failure once:
// a single warning naming what failed, its URL and the cause, e.g.
//   settings document 'http://host/hoseplay/setting_104.json' failed: HTTP 404
// Start-up then opens the error scene, so this line is all a player's log
// shows of why; the caller judges the body (empty, does not parse) and tells
// that through Warn, in the same form.
//
//   auto request = engine::WebRequest::Get(url);   // time limits set here, if any
//   co_await Download::Fetch("settings document", request,
//                            [this](std::optional<std::string> body) { ... });
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Coroutine.h"

namespace engine {
class WebRequest;
}

namespace game {

class Download {
  public:
    // The body on success; nothing after the warning on failure.
    using Done = std::function<void(std::optional<std::string> body)>;

    // Sends `request` unless it was sent already, waits for it and calls `done`.
    static engine::Coroutine Fetch(std::string what, std::shared_ptr<engine::WebRequest> request,
                                   Done done);

    // "<what> '<url>' failed: <cause>" as one warning line. URL and cause go
    // through Printable: either may come from a downloaded document.
    static void Warn(std::string_view what, std::string_view url, std::string_view cause);

    // Text as it may go into a log line: control bytes, backslashes and bytes
    // above 0x7e as \xNN, so outside text can't start a new line or send
    // terminal escapes; cut after 200 characters, marked by "...".
    static std::string Printable(std::string_view text);
};

}  // namespace game
