// WebService in the browser: each request is one emscripten_fetch (the
// page's XMLHttpRequest), with the contract of the native libcurl backend:
// asynchronous, completed in the frame loop's main-thread phase, the same
// URL scheme rules and limits. The browser follows redirects and verifies
// certificates itself; file:// URLs read the page's packaged files.
#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/web/BrowserFetch.h"
#include "engine/web/Url.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebService.h"

namespace engine {

// The page's stand-in for the native worker thread: it only hands outcomes
// to the main-thread phase (WebService lets its worker deliver).
namespace web_detail {
class Worker {
  public:
    static void Post(std::uint64_t id, long status, std::string body, std::string error) {
        MainThread::Post([id, status, body = std::move(body), error = std::move(error)]() mutable {
            WebService::Deliver(id, status, std::move(body), std::move(error));
        });
    }
};
}  // namespace web_detail

namespace {

using web_detail::Worker;

void Post(std::uint64_t id, long status, std::string body, std::string error) {
    Worker::Post(id, status, std::move(body), std::move(error));
}

struct Transfer {
    emscripten_fetch_t* fetch = nullptr;
    size_t maxBodyBytes = 0;
};

struct ServiceState {
    std::unordered_map<std::uint64_t, Transfer> transfers;  // in the browser's hands
};

ServiceState& S() {
    static ServiceState state;
    return state;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of a file:// URL in the page's file system, percent-decoded.
std::string FilePath(const std::string& url) {
    std::string rest = url.substr(url.find(':') + 1);
    if (rest.rfind("//", 0) == 0) {
        rest = rest.substr(2);
        size_t slash = rest.find('/');
        rest = slash == std::string::npos ? "/" : rest.substr(slash);  // drops the host
    }
    if (size_t cut = rest.find_first_of("?#"); cut != std::string::npos) rest.resize(cut);
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        int hi = 0, lo = 0;
        if (rest[i] == '%' && i + 2 < rest.size() && (hi = HexValue(rest[i + 1])) >= 0 &&
            (lo = HexValue(rest[i + 2])) >= 0) {
            path += char(hi * 16 + lo);
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

void ReadPackagedFile(std::uint64_t id, const std::string& url, size_t maxBodyBytes) {
    const std::string path = FilePath(url);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Post(id, 0, {}, "Couldn't open file " + path);
    if (S_ISDIR(info.st_mode)) return Post(id, 0, {}, "file URL names a folder, not a file");
    if (size_t(info.st_size) > maxBodyBytes)
        return Post(id, 0, {}, "response larger than " + std::to_string(maxBodyBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return Post(id, 0, {}, "Couldn't read file " + path);
    Post(id, 200, text.str(), {});
}

// Both of the browser's outcomes end here, on the main thread between frames.
void Landed(emscripten_fetch_t* fetch, bool transportOk) {
    const std::uint64_t id = std::uint64_t(uintptr_t(fetch->userData));
    ServiceState& s = S();
    auto it = s.transfers.find(id);
    // Not ours any more: an abort or a shutdown is closing it (and frees it).
    if (it == s.transfers.end()) return;
    {
        const size_t limit = it->second.maxBodyBytes;
        long status = fetch->status;
        std::string body(fetch->data ? fetch->data : "", size_t(fetch->numBytes));
        std::string error;
        if (body.size() > limit) {
            error = "response larger than " + std::to_string(limit) + " bytes";
            body.clear();
        } else if (status >= 400) {
            error = "HTTP " + std::to_string(status);
        } else if (!transportOk || status == 0) {
            // The browser says no more than this about refused hosts, time-outs and CORS.
            error = fetch->statusText[0] ? std::string(fetch->statusText) : "the request failed";
            status = 0;
            body.clear();
        }
        s.transfers.erase(it);
        Post(id, status, std::move(body), std::move(error));
    }
    emscripten_fetch_close(fetch);
}

void Succeeded(emscripten_fetch_t* fetch) {
    Landed(fetch, true);
}
void Failed(emscripten_fetch_t* fetch) {
    Landed(fetch, false);
}

long Millis(double seconds) {
    return long(seconds * 1000.0 + 0.5);
}

}  // namespace

namespace web_detail {
int TransfersInFlight() {
    return int(S().transfers.size());
}
}  // namespace web_detail

void WebService::Start(const std::shared_ptr<WebRequest>& request) {
    ServiceState& s = S();
    const std::uint64_t id = Register(request);
    if (std::string error = SchemeError(request->url_); !error.empty()) {
        // Completes on the main-thread phase like any other outcome, never inside Send.
        Post(id, 0, {}, std::move(error));
        return;
    }
    if (Url::Scheme(request->url_) == "file")
        return ReadPackagedFile(id, request->url_, request->maxBodyBytes_);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    const bool post = request->method_ == WebMethod::Post;
    std::strcpy(attr.requestMethod, post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = Succeeded;
    attr.onerror = Failed;
    attr.userData = reinterpret_cast<void*>(uintptr_t(id));
    // The browser has no separate connect limit: the whole-transfer one covers it.
    attr.timeoutMSecs = unsigned(Millis(request->timeout_));
    static const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded",
                                               nullptr};
    if (post) {
        attr.requestHeaders = kFormHeaders;
        attr.requestData = request->postBody_.data();  // copied by the fetch
        attr.requestDataSize = request->postBody_.size();
    }
    Transfer& t = s.transfers[id];
    t.maxBodyBytes = request->maxBodyBytes_;
    t.fetch = emscripten_fetch(&attr, request->url_.c_str());
    if (!t.fetch) {
        s.transfers.erase(id);
        Post(id, 0, {}, "could not start a web transfer");
    }
}

void WebService::Abort(WebRequest& request) {
    ServiceState& s = S();
    if (auto it = s.transfers.find(request.id_); it != s.transfers.end()) {
        emscripten_fetch_t* fetch = it->second.fetch;
        s.transfers.erase(it);
        emscripten_fetch_close(fetch);  // cancels; no callback follows
    }
    Forget(request.id_);
}

void WebService::Shutdown() {
    ServiceState& s = S();
    auto transfers = std::move(s.transfers);
    s.transfers.clear();
    for (auto& [id, t] : transfers) emscripten_fetch_close(t.fetch);
    CancelPending();
}

// The page has no worker thread: fetches run in the browser.
void WebService::StopWorker() {}

// The page can't block; its frame loop waits instead (web_detail::TransfersInFlight).
void WebService::AwaitInFlight() {}

bool WebService::IsRunning() {
    return !S().transfers.empty();
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
