/*
 * Sends queued requests through the web layer and hands each outcome to the request's callback.
 * Update takes at most one entry a frame from connectionBuffer and gives it to a pair of
 * coroutines: the outer one keeps connextionCount, the inner one sends, waits and fills in the
 * result. Both take the shared pointer by value, so the request stays alive across the wait even
 * when its creator has let go of it.
 */
#include "game/net/NetManager.h"

#include "engine/core/Log.h"
#include "engine/web/Url.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequest.h"

namespace game {

void NetManager::AddRequest(std::shared_ptr<ConnectionRequest> request) {
    // Null is dropped here because the coroutines dereference the request without a check.
    if (!request) return;
    connectionBuffer.push_back(std::move(request));
}

// Pairs are joined in their stored order: {"a","1"} followed by {"","x"} gives "?a=1&x".
std::string NetManager::Input2Arg(const ConnectionRequest::StringMap& request_input) {
    std::string pieces;
    for (const auto& [key, value] : request_input) {
        if (!pieces.empty()) pieces += '&';
        if (key.empty()) {
            pieces += engine::Url::PercentEncode(value);
        } else {
            pieces += engine::Url::PercentEncode(key);
            pieces += '=';
            pieces += engine::Url::PercentEncode(value);
        }
    }
    return pieces.empty() ? std::string() : "?" + pieces;
}

void NetManager::ExecuteConnection() {
    if (connectionBuffer.empty()) return;
    std::shared_ptr<ConnectionRequest> request = std::move(connectionBuffer.front());
    connectionBuffer.pop_front();
    StartCoroutine(_ExecuteConnection(std::move(request)));
}

engine::Coroutine NetManager::_ExecuteConnection(std::shared_ptr<ConnectionRequest> request) {
    connextionCount++;
    // Counting around the inner coroutine means that both of its exits, the early co_return for an
    // unknown method and the normal end, reach the decrement.
    co_await _ExecuteConnection_Sub(request);
    connextionCount--;
}

engine::Coroutine NetManager::_ExecuteConnection_Sub(std::shared_ptr<ConnectionRequest> request) {
    std::shared_ptr<engine::WebRequest> web;
    if (request->method == "GET") {
        // The query goes into the sent and logged address but not into request->url, so queuing
        // the same request again does not append it twice.
        std::string query = Input2Arg(request->input);
        web = engine::WebRequest::Get(request->url + query);
        engine::Log::Info("START [GET] REQUEST:" + request->url + query);
    } else if (request->method == "POST") {
        engine::WebForm form;
        for (const auto& [key, value] : request->input) form.AddField(key, value);
        web = engine::WebRequest::Post(request->url, form);
        engine::Log::Info("START [POST] REQUEST:" + request->url);
    } else {
        // Only GET and POST exist; anything else is not sent, but the caller
        // still hears about it instead of waiting for ever.
        engine::Log::Warning("REQUEST NOT SENT: unknown method '" + request->method + "'");
        request->responseCode = 0;
        request->response.reset();
        request->callback("unsupported method '" + request->method + "'", *request);
        co_return;
    }

    web->Send();
    co_await web->Wait();

    // The result fields are filled before the callback runs, because it reads them from the
    // request. Clearing the response first keeps a reused request from showing an old body beside
    // a new error.
    request->responseCode = web->StatusCode();
    request->response.reset();
    if (web->Error().empty()) {
        engine::Log::Info("RESPONSE REQUEST:SUCCESS:" + std::to_string(web->StatusCode()));
        request->response = web->Text();
        request->callback(std::nullopt, *request);
    } else {
        engine::Log::Info("RESPONSE REQUEST:ERROR:" + std::to_string(web->StatusCode()));
        request->callback(web->Error(), *request);
    }
}

}  // namespace game
