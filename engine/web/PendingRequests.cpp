// The main-thread side both transports share (libcurl natively, fetch in the
// browser): the requests sent and not yet done, by id, their URL scheme rule
// and their delivery.
#include <unordered_map>

#include "engine/web/Url.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebService.h"

namespace engine {
namespace {

struct Pending {
    std::unordered_map<std::uint64_t, std::shared_ptr<WebRequest>> requests;
    std::uint64_t nextId = 1;  // never reused, so a late completion finds nothing
};

Pending& P() {
    static Pending pending;
    return pending;
}

}  // namespace

std::uint64_t WebService::Register(const std::shared_ptr<WebRequest>& request) {
    Pending& p = P();
    const std::uint64_t id = request->id_ = p.nextId++;
    p.requests[id] = request;
    return id;
}

std::string WebService::SchemeError(const std::string& url) {
    const std::string scheme = Url::Scheme(url);
    if (scheme == "http" || scheme == "https" || scheme == "file") return {};
    return "unsupported URL scheme '" + scheme + "' (only http, https and file are allowed)";
}

void WebService::Forget(std::uint64_t id) {
    P().requests.erase(id);
}

void WebService::Deliver(std::uint64_t id, long status, std::string body, std::string error) {
    Pending& p = P();
    auto it = p.requests.find(id);
    if (it == p.requests.end()) return;  // aborted, or sent before a shutdown
    std::shared_ptr<WebRequest> request = std::move(it->second);
    p.requests.erase(it);
    request->Complete(status, std::move(body), std::move(error), true);
}

void WebService::CancelPending() {
    auto requests = std::move(P().requests);
    P().requests.clear();
    for (auto& [id, request] : requests) request->Complete(0, {}, "cancelled", false);
}

int WebService::PendingCount() {
    return int(P().requests.size());
}

}  // namespace engine
