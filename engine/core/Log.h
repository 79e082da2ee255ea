#pragma once
// The engine log: plain lines with a level. Anything may log from any thread
// (the ad network reports from its own); listeners are called under the log's
// lock, in the order they subscribed, on the thread that logged.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Log, Warning, Error, Assert, Exception };

const char* LogLevelName(LogLevel level);

class Log {
  public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Log, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Assert(std::string_view message) { Write(LogLevel::Assert, message); }
    static void Exception(std::string_view message) { Write(LogLevel::Exception, message); }
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Lines also go to this file (emptied first); an empty path closes it.
    static bool OpenFile(const std::string& path);
    // Lines at or above this level go to stderr. Default: Warning.
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);

    // Counters since the last ResetCounts: Error, Assert and Exception count as errors.
    static int ErrorCount();
    static int WarningCount();
    static void ResetCounts();
};

}  // namespace engine
