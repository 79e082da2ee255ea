#include "engine/web/WebService.h"

// The native backend, on libcurl; the page has its own (FetchWebService.cpp).
#ifndef __EMSCRIPTEN__

// Sections:
//   Job, Transfer      what the worker thread owns (plain copies, no WebRequest)
//   Worker             the thread and its libcurl multi handle
//   WebService         the main-thread side (the pending requests: PendingRequests.cpp)

#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/web/CurlGlobal.h"
#include "engine/web/Url.h"
#include "engine/web/WebRequest.h"

namespace engine {
namespace {

constexpr long kMaxRedirects = 5;
constexpr long kStallSeconds = 30;  // a transfer below 1 byte/s for this long is dropped

struct Job {
    std::uint64_t id = 0;
    std::string url;
    bool post = false;
    std::string postBody;
    long timeoutMs = 0;
    long connectTimeoutMs = 0;
    size_t maxBodyBytes = 0;
};

struct Transfer {
    Job job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->job.maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    try {
        t->body.append(data, n);
    } catch (...) {
        return 0;
    }
    return n;
}

// A file:// URL whose path is an existing folder.
bool IsFolderUrl(const std::string& url) {
    if (Url::Scheme(url) != "file") return false;
    CURLU* u = curl_url();
    if (!u) return false;
    bool folder = false;
    char* path = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PATH, &path, CURLU_URLDECODE) == CURLUE_OK && path) {
        std::error_code ec;
        folder = std::filesystem::is_directory(path, ec);
    }
    curl_free(path);
    curl_url_cleanup(u);
    return folder;
}

}  // namespace

// ---- Worker --------------------------------------------------------------------------

namespace web_detail {

class Worker {
  public:
    Worker() {
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        // The thread is gone: what it owned is ours now.
        for (auto& t : active_) curl_multi_remove_handle(multi_, t->easy);
        active_.clear();
        curl_multi_cleanup(multi_);
    }

    void Submit(Job job) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
            inFlight_++;
        }
        curl_multi_wakeup(multi_);
    }

    void Cancel(std::uint64_t id) {
        {
            std::lock_guard lock(mutex_);
            cancels_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }

    // Blocks until every submitted job has its outcome posted, or `limit` passes.
    bool AwaitIdle(std::chrono::seconds limit) {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, limit, [this] { return inFlight_ == 0; });
    }

  private:
    void Run() {
        // Signals belong to the main thread. With CURLOPT_NOSIGNAL libcurl no
        // longer guards against SIGPIPE, so a TLS write to a peer that hung up
        // must not raise one here: blocked, it leaves write() failing with EPIPE.
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, nullptr);
        while (true) {
            std::vector<Job> jobs;
            std::vector<std::uint64_t> cancels;
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
                jobs.swap(incoming_);
                cancels.swap(cancels_);
            }
            for (auto& job : jobs) Begin(std::move(job));
            for (std::uint64_t id : cancels) Drop(id);

            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg == CURLMSG_DONE) End(msg->easy_handle, msg->data.result);
            }
            // Sleeps until a socket is ready, a timer is due or Submit/Cancel/stop wakes it.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    void Begin(Job job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        if (IsFolderUrl(t->job.url)) {
            // libcurl reads a folder as an empty file; an empty success would hide the mistake.
            Done(t->job.id, 0, {}, "file URL names a folder, not a file");
            return;
        }
        CURL* e = t->easy = curl_easy_init();
        if (!e) {
            Done(t->job.id, 0, {}, "could not create a web transfer");
            return;
        }
        curl_easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->job.timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t->job.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "hoseplay/" HOSEPLAY_VERSION);
        if (t->job.post) {
            t->headers =
                curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->job.postBody.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->job.postBody.c_str());
        }
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            Done(t->job.id, 0, {}, "could not start a web transfer");
            return;
        }
        active_.push_back(std::move(t));
    }

    void Drop(std::uint64_t id) {
        auto it =
            std::find_if(active_.begin(), active_.end(), [id](auto& t) { return t->job.id == id; });
        if (it == active_.end()) return;
        curl_multi_remove_handle(multi_, (*it)->easy);
        active_.erase(it);
        OneLessInFlight();
    }

    void End(CURL* easy, CURLcode result) {
        auto it = std::find_if(active_.begin(), active_.end(),
                               [easy](auto& t) { return t->easy == easy; });
        if (it == active_.end()) return;
        Transfer& t = **it;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        if (result != CURLE_OK) {
            if (t.tooLarge)
                error = "response larger than " + std::to_string(t.job.maxBodyBytes) + " bytes";
            else if (t.errorBuffer[0])
                error = t.errorBuffer;
            else
                error = curl_easy_strerror(result);
        } else if (Url::Scheme(t.job.url) == "file") {
            status = 200;  // file:// has no status line; a read file is a plain success
        } else if (status >= 400) {
            error = "HTTP " + std::to_string(status);
        }
        Done(t.job.id, status, std::move(t.body), std::move(error));
        curl_multi_remove_handle(multi_, easy);
        active_.erase(it);
    }

    // A job's outcome is on its way to the main thread: it no longer counts as in flight.
    void Done(std::uint64_t id, long status, std::string body, std::string error) {
        Post(id, status, std::move(body), std::move(error));
        OneLessInFlight();
    }

    void OneLessInFlight() {
        {
            std::lock_guard lock(mutex_);
            inFlight_--;
        }
        idle_.notify_all();
    }

    static void Post(std::uint64_t id, long status, std::string body, std::string error) {
        MainThread::Post([id, status, body = std::move(body), error = std::move(error)]() mutable {
            WebService::Deliver(id, status, std::move(body), std::move(error));
        });
    }

    friend class engine::WebService;

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    bool stop_ = false;
    std::condition_variable idle_;
    int inFlight_ = 0;  // submitted, outcome not yet posted
    std::vector<Job> incoming_;
    std::vector<std::uint64_t> cancels_;
    std::vector<std::unique_ptr<Transfer>> active_;  // the worker thread's own
};

}  // namespace web_detail

namespace {

// ---- main-thread side -----------------------------------------------------------------

struct ServiceState {
    std::unique_ptr<web_detail::Worker> worker;
};

ServiceState& S() {
    static ServiceState state;
    return state;
}

long Millis(double seconds) {
    return long(seconds * 1000.0 + 0.5);
}

}  // namespace

void WebService::Start(const std::shared_ptr<WebRequest>& request) {
    ServiceState& s = S();
    Register(request);
    if (std::string error = SchemeError(request->url_); !error.empty()) {
        // Completes on the main-thread phase like any other outcome, never inside Send.
        web_detail::Worker::Post(request->id_, 0, {}, std::move(error));
        return;
    }
    web_detail::EnsureCurlGlobalInit();
    if (!s.worker) s.worker = std::make_unique<web_detail::Worker>();

    Job job;
    job.id = request->id_;
    job.url = request->url_;
    job.post = request->method_ == WebMethod::Post;
    job.postBody = request->postBody_;
    job.timeoutMs = Millis(request->timeout_);
    job.connectTimeoutMs = Millis(request->connectTimeout_);
    job.maxBodyBytes = request->maxBodyBytes_;
    s.worker->Submit(std::move(job));
}

void WebService::Abort(WebRequest& request) {
    ServiceState& s = S();
    if (s.worker) s.worker->Cancel(request.id_);
    Forget(request.id_);
}

void WebService::Shutdown() {
    ServiceState& s = S();
    s.worker.reset();  // joins the thread
    CancelPending();
}

void WebService::StopWorker() {
    ServiceState& s = S();
    if (!s.worker) return;
    s.worker->AwaitIdle(std::chrono::seconds(180));
    s.worker.reset();
}

void WebService::AwaitInFlight() {
    ServiceState& s = S();
    if (!s.worker) return;
    // Longer than any default time limit, so only a request without one can reach it.
    if (!s.worker->AwaitIdle(std::chrono::seconds(180)))
        Log::Warning("web: a request is still running after 180 s; this frame goes on without it");
}

bool WebService::IsRunning() {
    return bool(S().worker);
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
