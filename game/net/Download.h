#pragma once
// Download: the outcome of one start-up download (the settings document, the
// banner document, a banner picture), with a failure told once: a single
// warning naming what failed, its URL and the cause, e.g.
//   settings document 'http://host/hoseplay/setting_104.json' failed: HTTP 404
// Start-up then opens the error scene, so this line is all a player's log
// shows of why. The caller judges the body (empty, does not parse) and tells
// that through Warn, in the same form.
//
//   auto request = engine::WebRequest::Get(url);
//   request->Send();
//   co_await request->Wait();          // in a member coroutine: ends with its component
//   std::optional<std::string> body = Download::Result("settings document", *request);
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class WebRequest;
}

namespace game {

class Download {
  public:
    // The body of a finished request; nothing, after the warning, when it failed.
    static std::optional<std::string> Result(std::string_view what,
                                             const engine::WebRequest& request);

    // "<what> '<url>' failed: <cause>" as one warning line. URL and cause go
    // through PrintableForLog: either may come from a downloaded document.
    static void Warn(std::string_view what, std::string_view url, std::string_view cause);
};

}  // namespace game
