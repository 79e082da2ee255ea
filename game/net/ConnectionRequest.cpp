/*
 * Builds the request objects for GET and POST calls. Both factories pass their arguments to
 * CreateRequest, which fills the common fields, and then set the method themselves. Nothing is
 * sent here; the caller receives a shared pointer to the finished request.
 */
#include "game/net/ConnectionRequest.h"

#include "engine/core/Log.h"

namespace game {

std::shared_ptr<ConnectionRequest> ConnectionRequest::CreateGetRequest(
    std::string _url, Callback _callback, std::optional<StringMap> _input,
    std::optional<StringMap> _header) {
    auto request =
        CreateRequest(std::move(_url), std::move(_callback), std::move(_input), std::move(_header));
    request->method = "GET";
    return request;
}

std::shared_ptr<ConnectionRequest> ConnectionRequest::CreatePostRequest(
    std::string _url, Callback _callback, std::optional<StringMap> _input,
    std::optional<StringMap> _header) {
    auto request =
        CreateRequest(std::move(_url), std::move(_callback), std::move(_input), std::move(_header));
    request->method = "POST";
    return request;
}

std::shared_ptr<ConnectionRequest> ConnectionRequest::CreateRequest(
    std::string _url, Callback _callback, std::optional<StringMap> _input,
    std::optional<StringMap> _header) {
    // The method is not set here, so a request made directly through CreateRequest keeps the
    // field's initial value.
    auto request = std::make_shared<ConnectionRequest>();
    request->url = std::move(_url);
    if (_callback)
        request->callback = std::move(_callback);
    else
        engine::Log::Assert("ConnectionRequest: a request needs a callback");
    // An absent map leaves the field as constructed. The parameters are taken by value, so their
    // contents can be moved.
    if (_input) request->input = std::move(*_input);
    if (_header) request->header = std::move(*_header);
    return request;
}

}  // namespace game
