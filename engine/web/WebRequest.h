#pragma once
// One asynchronous web request: an HTTP(S) or file:// GET, or a POST of a
// URL-encoded form. libcurl runs it on the web worker thread (WebService); the
// outcome is handed back through engine::MainThread, so every field below is
// read and written on the main thread only, and the completion callback runs
// there, once, in the frame loop's main-thread phase.
//
//   auto request = WebRequest::Get(url);
//   request->Send();
//   co_await request->Wait();                 // in a coroutine, or poll IsDone()
//   if (request->Succeeded()) Use(request->Text());
//   else Log::Warning(request->Error());
//
// When: a window run completes a request in the first frame after its reply
// arrived; a headless run completes every request in the frame after the one
// that sent it, waiting for the reply if need be (see WebService::AwaitInFlight),
// so headless runs stay reproducible.
//
// Outcome rules:
// - Succeeded(): no transport error and a status below 400. A successful
//   file:// read reports status 200.
// - An HTTP status of 400 or more is an error ("HTTP 404"), but its status and
//   body are kept. A transport failure (refused, timed out, cut short, bad
//   TLS certificate, missing file) has status 0 unless a status line arrived.
// - Only http, https and file URLs are sent; redirects follow at most 5 hops,
//   to http or https only. TLS certificates and host names are always verified.
// - Defaults: 15 s to connect, 120 s for the whole transfer, and a transfer
//   that moves nothing for 30 s is dropped; bodies above 16 MiB are refused.
//   Settings documents and banner pictures are far smaller; a stalled host
//   must not hold start-up for ever.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Coroutine.h"

namespace engine {

class WebForm;

enum class WebMethod { Get, Post };

class WebRequest : public std::enable_shared_from_this<WebRequest> {
    struct Private {};

  public:
    using Completion = std::function<void(WebRequest&)>;

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);

    explicit WebRequest(Private) {}
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // ---- before Send ---------------------------------------------------------------
    // Seconds for the whole transfer; 0 means no limit (the stall limit still applies).
    void SetTimeout(double seconds);
    void SetConnectTimeout(double seconds);
    void SetMaxBodyBytes(size_t bytes);
    // Called on the main thread when the request completes (not when it is
    // aborted or dropped at shutdown).
    void OnComplete(Completion completion);

    // Starts the request. Main thread only; a second call is ignored with a warning.
    void Send();
    // Ends the request now with the error "aborted"; no callback follows.
    void Abort();

    // For co_await in a coroutine: holds until IsDone(). Keeps the request alive.
    WaitCondition Wait();

    // ---- outcome (main thread) ----------------------------------------------------
    bool IsSent() const { return sent_; }
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && error_.empty(); }
    long StatusCode() const { return status_; }
    // Empty on success.
    const std::string& Error() const { return error_; }
    const std::string& Text() const { return body_; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
    }

    const std::string& Url() const { return url_; }
    WebMethod Method() const { return method_; }

  private:
    friend class WebService;

    void Complete(long status, std::string body, std::string error, bool notify);

    std::string url_;
    WebMethod method_ = WebMethod::Get;
    std::string postBody_;
    double timeout_ = 120.0;
    double connectTimeout_ = 15.0;
    size_t maxBodyBytes_ = 16u << 20;
    Completion completion_;

    std::uint64_t id_ = 0;
    bool sent_ = false;
    bool done_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
};

}  // namespace engine
