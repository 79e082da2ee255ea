#pragma once
// GameAnalytics: the stand-in for the game-analytics SDK. Events are appended
// as JSON lines to "analytics.jsonl" in the data folder, one object per event
// with its "event" kind and fields, so tests and people can read what would
// have been sent. Events before Initialize are dropped with a warning, as the
// SDK drops them. Main thread only.
//
// The file is a log, not a save: lines are appended and flushed one by one,
// and a reader skips a torn last line.
#include <string>

namespace engine {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class ResourceFlowType { Undefined = 0, Source = 1, Sink = 2 };
enum class ErrorSeverity {
    Undefined = 0,
    Debug = 1,
    Info = 2,
    Warning = 3,
    Error = 4,
    Critical = 5
};

class GameAnalytics {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static void Initialize();
    static bool IsInitialized();

    // One to three level names; the score is sent only when hasScore.
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02 = "",
                                    const std::string& progression03 = "", bool hasScore = false,
                                    int score = 0);
    // The receipt and its signature are passed on to the store check, never
    // written down: only whether they were given is recorded.
    static void NewBusinessEvent(const std::string& currency, int amount,
                                 const std::string& itemType, const std::string& itemId,
                                 const std::string& cartType, const std::string& receipt,
                                 const std::string& signature);
    static void NewResourceEvent(ResourceFlowType flowType, const std::string& currency,
                                 float amount, const std::string& itemType,
                                 const std::string& itemId);
    static void NewDesignEvent(const std::string& eventName, float eventValue);
    static void NewErrorEvent(ErrorSeverity severity, const std::string& message);
    // Custom dimensions 1 to 3, attached to every later event.
    static void SetCustomDimension(int index, const std::string& value);

    // Forgets the initialisation and the dimensions (tests).
    static void Reset();
};

}  // namespace engine
