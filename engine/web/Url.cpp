/*
 * Builds, inspects and resolves URLs as plain strings. Encoding and scheme detection go through
 * the text a byte at a time; resolving is left to libcurl's URL parser and is compiled only
 * outside the browser. Resolve tests the scheme of the base before it starts and the scheme of the
 * result at the end, so either one can leave the caller with nullopt.
 */
#include "engine/web/Url.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <cctype>
#include <filesystem>
#include <mutex>

#include "engine/web/CurlGlobal.h"

namespace engine {

#ifndef __EMSCRIPTEN__  // the page resolves with its own parser (BrowserUrlResolve.cpp)
namespace web_detail {

void EnsureCurlGlobalInit() {
    // libcurl's global setup has to finish before its other calls; call_once makes a second thread
    // wait until the first has done it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace web_detail
#endif

namespace {

// Takes an unsigned char because std::isalnum is undefined for the negative values that bytes
// above 127 have where char is signed.
bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

void AppendEncoded(std::string& out, unsigned char c) {
    static const char* kHex = "0123456789ABCDEF";
    out += '%';
    // High half first: '/' is 0x2F, so c >> 4 gives 2 and c & 15 gives 15, which appends "%2F".
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

bool AllowedResult(const std::string& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "file";
}

}  // namespace

std::string Url::PercentEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (IsUnreserved(c))
            out += char(c);
        else
            AppendEncoded(out, c);
    }
    return out;
}

std::string Url::Scheme(std::string_view url) {
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." )
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "";
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = url[i];
        bool ok =
            std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        // A relative reference with a later colon ends here: in "a/b:c" the '/' is not a scheme
        // character.
        if (!ok) return "";
        scheme += char(std::tolower(c));
    }
    return scheme;
}

std::string Url::FromPath(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(path), ec);
    if (ec) absolute = fs::path(path);
    std::string normal = absolute.lexically_normal().generic_string();
    std::string out = "file://";
    for (unsigned char c : normal) {
        if (c == '/' || IsUnreserved(c))
            out += char(c);
        else
            AppendEncoded(out, c);
    }
    return out;
}

#ifndef __EMSCRIPTEN__
std::optional<std::string> Url::Resolve(std::string_view base, std::string_view reference) {
    web_detail::EnsureCurlGlobalInit();
    std::string baseScheme = Scheme(base);
    if (!AllowedResult(baseScheme)) return std::nullopt;

    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<std::string> result;
    // A string_view need not end in a null byte, and libcurl takes C strings, hence the copies.
    std::string baseText(base), refText(reference);
    // Setting a second, relative URL on a handle that holds one resolves it.
    if (curl_url_set(u, CURLUPART_URL, baseText.c_str(), 0) == CURLUE_OK &&
        curl_url_set(u, CURLUPART_URL, refText.c_str(), 0) == CURLUE_OK) {
        char* out = nullptr;
        if (curl_url_get(u, CURLUPART_URL, &out, 0) == CURLUE_OK && out) {
            std::string resolved = out;
            std::string scheme = Scheme(resolved);
            if (AllowedResult(scheme) && (scheme != "file" || baseScheme == "file"))
                result = std::move(resolved);
        }
        // libcurl allocated this text; it was copied above, and curl_free accepts null when the
        // get failed.
        curl_free(out);
    }
    curl_url_cleanup(u);
    return result;
}
#endif

}  // namespace engine
