#pragma once
// The web worker: one thread that runs every WebRequest's transfer with a
// libcurl multi handle, started by the first Send. It only ever touches its
// own copies of what a request asked for; results cross back to the main
// thread through engine::MainThread.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class WebRequest;
namespace web_detail {
class Worker;
}

class WebService {
  public:
    // Stops and joins the worker, abandons what is in flight and drops
    // completions not yet delivered: those requests end with the error
    // "cancelled" and no callback. Main thread; App::Finish calls it. The next
    // Send starts a fresh worker.
    static void Shutdown();
    // Waits for what is in flight, then joins the worker and keeps the
    // requests: their completions are already queued for the main thread, and
    // the next Send starts a fresh worker. Main thread.
    static void StopWorker();
    // Blocks until every request sent so far has its outcome queued for the
    // main thread. Headless runs call it at the start of each frame, before
    // the main-thread work runs, so that a request sent in frame N completes
    // in frame N+1 however long the transfer took: a headless run stays a pure
    // function of its inputs (file:// settings included). Window runs never
    // wait; their requests complete in whichever frame the reply arrives.
    static void AwaitInFlight();
    // Requests sent and not yet done.
    static int PendingCount();
    // True while the worker thread exists.
    static bool IsRunning();

  private:
    friend class WebRequest;
    friend class web_detail::Worker;
    static void Start(const std::shared_ptr<WebRequest>& request);
    static void Abort(WebRequest& request);
    static void Deliver(std::uint64_t id, long status, std::string body, std::string error);
    // Shared by both transports (PendingRequests.cpp).
    static std::uint64_t Register(const std::shared_ptr<WebRequest>& request);  // gives its id
    static std::string SchemeError(const std::string& url);  // empty when the scheme is allowed
    static void Forget(std::uint64_t id);
    static void CancelPending();  // each ends with "cancelled" and no callback
};

}  // namespace engine
