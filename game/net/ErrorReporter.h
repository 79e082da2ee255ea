#pragma once
// ErrorReporter: posts every error and exception that reaches the engine log
// to the error-report endpoint, one report at a time, as a URL-encoded form
// to "<endpoint>/Report":
//   identifier, version, logType ("Error" or "Exception"), log, stackTrace,
//   data (empty), system (the operating system line), os ("android")
// in that order.
//
// It listens from its creation until it is destroyed. Entries wait in a short
// queue: Add drops an entry while more than 10 wait, so twelve errors in one
// frame queue eleven and lose the twelfth. Each frame, when no post is in
// flight, the first entry leaves the queue and is posted. A failed post is
// dropped: no retry, no re-queue, no log line (a log line about a failed
// report could be an error that reports itself for ever).
//
// With no endpoint nothing is posted and no connection is opened: queued
// entries are dropped each frame. The endpoint is set by whoever creates the
// reporter (the game: ReportEndpoint).
//
// What leaves the device: the app's identity, the log line and the OS line.
// The log line goes through Scrub first, which hides the home and data
// folders (a player's account name is in their path). No setting, save or
// identifier of the player is sent.
//
// Threads: the engine log may call from any thread (the ad network logs from
// its own); the queue is locked, everything else runs on the main thread.
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
class WebForm;
}

namespace game {

struct LogData {
    std::string log;
    std::string stackTrace;
    engine::LogLevel logType = engine::LogLevel::Error;
};

class ErrorReporter : public engine::Component {
  public:
    static constexpr size_t kMaxQueued = 11;
    static constexpr const char* kPath = "/Report";
    // A collector that stalls must not hold the queue for the web layer's two minutes.
    static constexpr double kPostTimeoutSeconds = 20.0;

    // "http(s)://host[:port][/base]", without "/Report"; empty: reporting is off.
    std::string endpoint;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The log listener: queues errors and exceptions, ignores every other level.
    void HandleLog(std::string_view log, std::string_view stackTrace, engine::LogLevel logType);
    // Queues an entry unless more than 10 wait already.
    void Add(std::string log, std::string stackTrace, engine::LogLevel logType);

    size_t QueuedCount() const;
    bool IsSending() const { return isSending; }

    // The report form for one entry.
    static engine::WebForm BuildForm(const LogData& entry);
    // The text with the home folder shown as "~" and the data folder as "<data>".
    static std::string Scrub(std::string text);

  private:
    engine::Coroutine SendError(LogData stack);

    mutable std::mutex mutex_;
    std::deque<LogData> mLogStacks;
    bool isSending = false;
    int listenerId_ = -1;
};

}  // namespace game
