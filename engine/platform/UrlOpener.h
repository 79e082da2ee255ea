#pragma once
// The operating system's URL opener: store pages for updates and reviews, and
// the cross-promotion banners' links. Only http, https and market (the store)
// URLs of the form "scheme://..." are opened; anything else - another scheme,
// spaces or control characters, more than 2048 bytes - is refused with a
// warning, since these URLs come from downloaded documents.
//
// Headless runs open nothing and log what would have opened. Window runs use
// SDL_OpenURL; a desktop has no store app, so "market://details?..." opens the
// store's web page instead.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
  public:
    static bool IsAllowed(std::string_view url);
    // True when the URL was allowed and handed to the system (or, headless, logged).
    static bool Open(std::string_view url);

    // What Open accepted this run, oldest first (tests, the state report).
    static const std::vector<std::string>& Opened();
    static void ClearOpened();
};

}  // namespace engine
