/*
 * Moves error lines from the engine log to a web endpoint in three stages: the listener filters by
 * level, a mutex-guarded deque holds the entries, and the frame update takes one out and starts a
 * coroutine that posts it. The lock covers the deque alone; the form is built and the reply
 * awaited without it. isSending links the last two stages: while it is set, further entries stay
 * queued.
 */
#include "game/net/ErrorReporter.h"

#include <cstdlib>

#include "engine/core/Screen.h"
#include "engine/platform/AppInfo.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequest.h"

namespace game {

namespace {

// The search goes on behind the inserted text, so a replacement that contains `from` cannot loop
// for ever. An empty `from` is turned away because find would match it at every position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void ErrorReporter::Awake() {
    // A second call must not add a second listener, which would queue each error twice; -1 means
    // not registered.
    if (listenerId_ >= 0) return;
    listenerId_ = engine::Log::AddListener(
        [this](engine::LogLevel level, std::string_view line) { HandleLog(line, {}, level); });
}

void ErrorReporter::OnDisable() {
    // A disabled component's coroutines end: the post in flight is abandoned.
    isSending = false;
}

void ErrorReporter::OnDestroy() {
    // The listener captures `this`, so it has to be removed before the object goes away.
    if (listenerId_ >= 0) engine::Log::RemoveListener(listenerId_);
    listenerId_ = -1;
}

void ErrorReporter::HandleLog(std::string_view log, std::string_view stackTrace,
                              engine::LogLevel logType) {
    if (logType != engine::LogLevel::Error && logType != engine::LogLevel::Exception) return;
    Add(std::string(log), std::string(stackTrace), logType);
}

void ErrorReporter::Add(std::string log, std::string stackTrace, engine::LogLevel logType) {
    std::lock_guard lock(mutex_);
    // With 11 entries waiting, 11 > 10 drops the new one; the older ones keep their places.
    if (mLogStacks.size() > kMaxQueued - 1) return;
    mLogStacks.push_back({std::move(log), std::move(stackTrace), logType});
}

size_t ErrorReporter::QueuedCount() const {
    std::lock_guard lock(mutex_);
    return mLogStacks.size();
}

void ErrorReporter::Update() {
    if (isSending) return;
    LogData next;
    {
        std::lock_guard lock(mutex_);
        if (mLogStacks.empty()) return;
        if (endpoint.empty()) {
            mLogStacks.clear();
            return;
        }
        next = std::move(mLogStacks.front());
        mLogStacks.pop_front();
    }
    // Started after the lock is released: an error logged on this thread while the coroutine
    // starts comes back through Add, and mutex_ is not recursive.
    StartCoroutine(SendError(std::move(next)));
}

engine::Coroutine ErrorReporter::SendError(LogData stack) {
    isSending = true;
    // Trailing slashes are cut from a copy, so a base ending in "/base//" still posts to
    // "/base/Report".
    std::string url = endpoint;
    while (!url.empty() && url.back() == '/') url.pop_back();
    auto request = engine::WebRequest::Post(url + kPath, BuildForm(stack));
    request->SetTimeout(kPostTimeoutSeconds);
    request->Send();
    co_await request->Wait();
    // Sent once, whatever came back.
    isSending = false;
}

engine::WebForm ErrorReporter::BuildForm(const LogData& entry) {
    engine::WebForm form;
    form.AddField("identifier", engine::AppInfo::Identifier());
    form.AddField("version", engine::AppInfo::Version());
    form.AddField("logType", entry.logType == engine::LogLevel::Exception ? "Exception" : "Error");
    form.AddField("log", Scrub(entry.log));
    form.AddField("stackTrace", Scrub(entry.stackTrace));
    form.AddField("data", "");
    form.AddField("system", engine::AppInfo::OperatingSystem());
    form.AddField("os", "android");
    return form;
}

std::string ErrorReporter::Scrub(std::string text) {
    // The data folder first: it usually lies inside the home folder.
    const std::string& data = engine::Application::PersistentDataPath();
    // A one-character path such as "/" is left alone, since replacing it would mangle every path
    // in the text.
    if (data.size() > 1) ReplaceAll(text, data, "<data>");
    if (const char* home = std::getenv("HOME"); home && std::string_view(home).size() > 1)
        ReplaceAll(text, home, "~");
    return text;
}

}  // namespace game
