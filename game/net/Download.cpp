#include "game/net/Download.h"

#include "engine/core/Log.h"
#include "engine/web/WebRequest.h"

namespace game {

std::optional<std::string> Download::Result(std::string_view what,
                                            const engine::WebRequest& request) {
    if (request.Succeeded()) return request.Text();
    Warn(what, request.Url(), request.IsDone() ? request.Error() : "not finished");
    return std::nullopt;
}

void Download::Warn(std::string_view what, std::string_view url, std::string_view cause) {
    std::string line(what);
    line += " '";
    line += Printable(url);
    line += "' failed: ";
    line += Printable(cause);
    engine::Log::Warning(line);
}

// TODO(merge): use the shared log-text helper
std::string Download::Printable(std::string_view text) {
    constexpr size_t kMaxChars = 200;
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        if (out.size() >= kMaxChars) {
            out += "...";
            break;
        }
        if (c < 0x20 || c > 0x7e || c == '\\') {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

}  // namespace game
