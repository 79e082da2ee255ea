/*
 * Checks, records and opens links. Open asks IsAllowed first, then adds the URL to a process-wide
 * list, and after that either logs it (headless) or passes it to SDL. The list therefore holds the
 * URL as it was asked for, before any store rewrite, and keeps it even when SDL reports a failure.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

constexpr size_t kMaxUrlBytes = 2048;

std::vector<std::string>& OpenedList() {
    static std::vector<std::string> list;
    return list;
}

std::string_view SchemeOf(std::string_view url) {
    size_t sep = url.find("://");
    return sep == std::string_view::npos ? std::string_view() : url.substr(0, sep);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values other than EOF, hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlBytes) return false;
    // As a signed char, a UTF-8 byte above 0x7f would be negative and wrongly count as a control
    // character.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    std::string_view scheme = SchemeOf(url);
    if (url.size() <= scheme.size() + 3) return false;  // nothing after "://"
    return EqualsNoCase(scheme, "http") || EqualsNoCase(scheme, "https") ||
           EqualsNoCase(scheme, "market");
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("OpenURL refused (only http, https and market URLs open): " +
                     PrintableForLog(url));
        return false;
    }
    std::string target(url);
    OpenedList().push_back(target);
    if (Application::IsHeadless()) {
        // An allowed URL is already short and free of controls, but may carry any UTF-8.
        Log::Info("OpenURL (headless, nothing opened): " + PrintableForLog(target, kMaxUrlBytes));
        return true;
    }
    // Only the prefix is swapped; the query after "?" is carried over unchanged. Other market URLs
    // go to SDL as they are.
    if (EqualsNoCase(SchemeOf(url), "market")) {
        const std::string_view details = "market://details?";
        if (url.size() > details.size() && EqualsNoCase(url.substr(0, details.size()), details))
            target = "https://play.google.com/store/apps/details?" +
                     std::string(url.substr(details.size()));
    }
    Log::Info("OpenURL: " + PrintableForLog(target, kMaxUrlBytes));
    if (SDL_OpenURL(target.c_str()) != 0) {
        Log::Warning(std::string("OpenURL failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

const std::vector<std::string>& UrlOpener::Opened() {
    return OpenedList();
}
void UrlOpener::ClearOpened() {
    OpenedList().clear();
}

}  // namespace engine
