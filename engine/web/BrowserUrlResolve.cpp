// Url::Resolve in the browser: the page's own URL parser, which is the
// reference for "as a browser would". The scheme rules are the native ones.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdlib>

#include "engine/web/Url.h"

namespace {

// A malloc'd copy of new URL(reference, base).href; null when either is malformed.
EM_JS(char*, hoseplay_resolve_url, (const char* base, const char* reference), {
    try {
        return stringToNewUTF8(new URL(UTF8ToString(reference), UTF8ToString(base)).href);
    } catch (e) {
        return 0;
    }
});

bool AllowedResult(const std::string& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "file";
}

}  // namespace

namespace engine {

std::optional<std::string> Url::Resolve(std::string_view base, std::string_view reference) {
    const std::string baseScheme = Scheme(base);
    if (!AllowedResult(baseScheme)) return std::nullopt;
    const std::string baseText(base), refText(reference);
    char* out = hoseplay_resolve_url(baseText.c_str(), refText.c_str());
    if (!out) return std::nullopt;
    std::string resolved = out;
    std::free(out);
    const std::string scheme = Scheme(resolved);
    if (!AllowedResult(scheme) || (scheme == "file" && baseScheme != "file")) return std::nullopt;
    return resolved;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
