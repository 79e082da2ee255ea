/*
 * Carries one request from its setup to a single final outcome. Send hands it to WebService, which
 * later calls Complete with the result, while Abort calls Complete itself. Whichever comes first
 * sets done_, and a later outcome is ignored. Limits have to be set before Send, because the
 * libcurl backend copies them when it starts the transfer.
 */
#include "engine/web/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebService.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    auto request = std::make_shared<WebRequest>(Private{});
    request->url_ = std::move(url);
    request->method_ = WebMethod::Get;
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    auto request = std::make_shared<WebRequest>(Private{});
    request->url_ = std::move(url);
    request->method_ = WebMethod::Post;
    request->postBody_ = form.Encode();
    return request;
}

void WebRequest::SetTimeout(double seconds) {
    // A negative value or NaN fails the comparison and becomes 0, no limit.
    timeout_ = seconds > 0 ? seconds : 0;
}
void WebRequest::SetConnectTimeout(double seconds) {
    connectTimeout_ = seconds > 0 ? seconds : 0;
}
void WebRequest::SetMaxBodyBytes(size_t bytes) {
    maxBodyBytes_ = bytes;
}
void WebRequest::OnComplete(Completion completion) {
    completion_ = std::move(completion);
}

void WebRequest::Send() {
    if (sent_) {
        Log::Warning("web: a request was sent twice; the second Send is ignored");
        return;
    }
    sent_ = true;
    WebService::Start(shared_from_this());
}

void WebRequest::Abort() {
    if (!sent_ || done_) return;
    // Forgets the id, so a result already queued for it finds no request to deliver to.
    WebService::Abort(*this);
    Complete(0, {}, "aborted", false);
}

WaitCondition WebRequest::Wait() {
    return WaitCondition{[self = shared_from_this()] { return self->IsDone(); }};
}

void WebRequest::Complete(long status, std::string body, std::string error, bool notify) {
    if (done_) return;
    done_ = true;
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
    // The outcome is stored by now, so the callback can read the status and body from the request.
    if (notify && completion_) {
        // The callback may drop the last reference to this request.
        Completion completion = std::move(completion_);
        auto keepAlive = shared_from_this();
        completion(*this);
    }
}

}  // namespace engine
