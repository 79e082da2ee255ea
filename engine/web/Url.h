#pragma once
// URL helpers for web requests: percent-encoding, file:// URLs for local
// folders (the bundled settings host), the scheme of a URL, and resolving a
// relative reference against the document it came from.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Url {
  public:
    // RFC 3986 percent-encoding: every byte except the unreserved characters
    // (A-Z a-z 0-9 - . _ ~) becomes %XX with upper-case hex digits. Used for
    // query strings and URL-encoded forms alike (a space is %20, never '+').
    static std::string PercentEncode(std::string_view text);

    // The scheme in lower case ("https" of "HTTPS://a/b"), or "" when the text
    // does not start with a valid scheme followed by ':'.
    static std::string Scheme(std::string_view url);

    // "file://" + the absolute, normalised path, each byte outside the
    // unreserved set and '/' percent-encoded. A relative path is taken from the
    // current folder. A folder's URL ends with '/' when `path` does.
    static std::string FromPath(const std::string& path);

    // Resolves `reference` (absolute, or relative like "img/a.png", "../b",
    // "/c") against `base` as a browser would (RFC 3986, dot segments removed).
    // Empty when either is malformed, when the result's scheme is not http,
    // https or file, or when the result is a file:// URL and `base` is not:
    // a document downloaded from the web never points the game at local files.
    static std::optional<std::string> Resolve(std::string_view base, std::string_view reference);
};

}  // namespace engine
