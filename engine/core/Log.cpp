/*
 * Sends each message to an optional file, to stderr and to the registered listeners, and counts
 * warnings and errors. One process-wide state is behind it all: a mutex guards the outputs and
 * settings, while the counters are atomic and can be read without it.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    std::FILE* file = nullptr;
    LogLevel consoleLevel = LogLevel::Warning;
    bool consoleEnabled = true;
    std::atomic<int> errors{0};
    std::atomic<int> warnings{0};
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
            return "Log";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Assert:
            return "Assert";
        case LogLevel::Exception:
            return "Exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level == LogLevel::Warning) s.warnings++;
    // Assert and Exception count as errors too, which relies on the order of the enum. Counting
    // comes before the console filter, so messages that aren't shown still count.
    if (level >= LogLevel::Error) s.errors++;
    std::lock_guard lock(s.mutex);
    if (s.file) {
        // A string_view needn't end in a null character, so the length is passed along.
        std::fprintf(s.file, "%s: %.*s\n", LogLevelName(level), int(message.size()),
                     message.data());
        // Flushed after each line so that the file is complete up to the last message if the
        // process crashes.
        std::fflush(s.file);
    }
    if (s.consoleEnabled && level >= s.consoleLevel) {
        std::fprintf(stderr, "%s: %.*s\n", LogLevelName(level), int(message.size()),
                     message.data());
    }
    // Listeners run in the order they were added, with the mutex held. It isn't recursive, so a
    // listener must not write to the log or add or remove listeners.
    for (auto& [id, listener] : s.listeners) listener(level, message);
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and aren't reused, so a stale id can't remove a later listener.
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

// Closes the current file first; an empty path does just that and succeeds. An existing file is
// truncated, and if opening fails, Write skips the file output.
bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

int Log::ErrorCount() {
    return State().errors;
}
int Log::WarningCount() {
    return State().warnings;
}
void Log::ResetCounts() {
    State().errors = 0;
    State().warnings = 0;
}

}  // namespace engine
