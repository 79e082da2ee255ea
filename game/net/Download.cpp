/*
 * Turns a finished web request into either its body text or one warning line. Result passes
 * failures to Warn, which callers can also use for a body they reject themselves.
 */
#include "game/net/Download.h"

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/web/WebRequest.h"

namespace game {

std::optional<std::string> Download::Result(std::string_view what,
                                            const engine::WebRequest& request) {
    if (request.Succeeded()) return request.Text();
    // A request that has not finished counts as failed too, with "not finished" standing in for
    // the error text.
    Warn(what, request.Url(), request.IsDone() ? request.Error() : "not finished");
    return std::nullopt;
}

void Download::Warn(std::string_view what, std::string_view url, std::string_view cause) {
    std::string line(what);
    line += " '";
    line += engine::PrintableForLog(url);
    line += "' failed: ";
    line += engine::PrintableForLog(cause);
    engine::Log::Warning(line);
}

}  // namespace game
