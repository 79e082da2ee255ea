#pragma once
// ConnectionRequest: one HTTP request for NetManager's queue, built with a
// factory and completed through its callback on the main thread.
//
//   auto req = ConnectionRequest::CreateGetRequest(
//       url, [](const std::optional<std::string>& err, ConnectionRequest& r) { ... },
//       ConnectionRequest::StringMap{{"stage", "12"}});
//   netManager->AddRequest(req);
//
// `input` and `header` keep their insertion order (query and form fields go
// out in that order); a key added twice goes out twice.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class ConnectionRequest {
  public:
    using StringMap = std::vector<std::pair<std::string, std::string>>;
    // err: absent on success, the failure text otherwise.
    using Callback =
        std::function<void(const std::optional<std::string>& err, ConnectionRequest& req)>;

    std::string method;
    std::string url;                      // without query string
    std::optional<std::string> response;  // set on a successful completion only
    std::int64_t responseCode = 0;        // 0 when no response arrived
    StringMap input;                      // query pairs for GET, form fields for POST
    StringMap header;                     // carried with the request, not sent
    Callback callback = [](const std::optional<std::string>&, ConnectionRequest&) {};

    static std::shared_ptr<ConnectionRequest> CreateGetRequest(
        std::string _url, Callback _callback, std::optional<StringMap> _input = std::nullopt,
        std::optional<StringMap> _header = std::nullopt);
    static std::shared_ptr<ConnectionRequest> CreatePostRequest(
        std::string _url, Callback _callback, std::optional<StringMap> _input = std::nullopt,
        std::optional<StringMap> _header = std::nullopt);
    // The common part: `method` stays empty, so the request is not sent as it is.
    // A null `_callback` is a programming error: it is logged and the do-nothing
    // callback stays.
    static std::shared_ptr<ConnectionRequest> CreateRequest(
        std::string _url, Callback _callback, std::optional<StringMap> _input = std::nullopt,
        std::optional<StringMap> _header = std::nullopt);
};

}  // namespace game
