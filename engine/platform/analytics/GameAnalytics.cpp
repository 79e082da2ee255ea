/*
 * Turns each analytics call into a JSON object and appends it as one line to a log file. The event
 * methods only build their fields; Append does the rest: it checks the initialised flag, adds the
 * custom dimensions and the time, and writes. Flag and dimensions sit in one static State without
 * a lock, so Initialize has to come before the first event and all calls belong on one thread.
 */
#include "engine/platform/analytics/GameAnalytics.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderSync.h"

namespace engine {
namespace {

struct State {
    bool initialized = false;
    std::string dimensions[3];
};

State& S() {
    static State state;
    return state;
}

const char* ProgressionName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
        case ProgressionStatus::Undefined:
            break;
    }
    return "Undefined";
}

// Takes the object by value, so the shared fields are added to its own copy. Every failure (not
// initialised, no path, file won't open) logs a warning and drops the event; nothing is queued for
// a retry.
void Append(nlohmann::json line) {
    if (!S().initialized) {
        Log::Warning("analytics: an event before the SDK was initialised was dropped");
        return;
    }
    // Slots count from 0 but keys from 1: "blue" in dimensions[0] is written as
    // custom_dimension01. An empty slot adds no key.
    for (int i = 0; i < 3; ++i)
        if (!S().dimensions[i].empty())
            line["custom_dimension0" + std::to_string(i + 1)] = S().dimensions[i];
    line["time"] = Time::UnscaledTime();
    std::string error;
    auto path = DataFolder::Resolve(GameAnalytics::kFileName, &error);
    if (!path) {
        Log::Warning("analytics: " + error);
        return;
    }
    std::FILE* f = std::fopen(path->c_str(), "ab");
    if (!f) {
        Log::Warning("analytics: can't append to " + *path);
        return;
    }
    // dump() without an indent gives a single line and escapes line breaks inside strings, so one
    // event can't spread over two lines.
    std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), f);
    std::fflush(f);
    std::fclose(f);
    // Comes after fclose, so the line is already handed to the file when the change is announced.
    DataFolderSync::Changed();
}

}  // namespace

void GameAnalytics::Initialize() {
    S().initialized = true;
}
bool GameAnalytics::IsInitialized() {
    return S().initialized;
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                        const std::string& progression02,
                                        const std::string& progression03, bool hasScore,
                                        int score) {
    nlohmann::json line = {{"event", "progression"},
                           {"status", ProgressionName(status)},
                           {"progression01", progression01}};
    // Empty levels and an unset score leave their keys out, so a reader can tell a score of 0 from
    // no score.
    if (!progression02.empty()) line["progression02"] = progression02;
    if (!progression03.empty()) line["progression03"] = progression03;
    if (hasScore) line["score"] = score;
    Append(std::move(line));
}

void GameAnalytics::NewBusinessEvent(const std::string& currency, int amount,
                                     const std::string& itemType, const std::string& itemId,
                                     const std::string& cartType, const std::string& receipt,
                                     const std::string& signature) {
    Append({{"event", "business"},
            {"currency", currency},
            {"amount", amount},
            {"item_type", itemType},
            {"item_id", itemId},
            {"cart_type", cartType},
            {"has_receipt", !receipt.empty()},
            {"has_signature", !signature.empty()}});
}

void GameAnalytics::NewResourceEvent(ResourceFlowType flowType, const std::string& currency,
                                     float amount, const std::string& itemType,
                                     const std::string& itemId) {
    const char* flow = flowType == ResourceFlowType::Source ? "Source"
                       : flowType == ResourceFlowType::Sink ? "Sink"
                                                            : "Undefined";
    Append({{"event", "resource"},
            {"flow", flow},
            {"currency", currency},
            {"amount", amount},
            {"item_type", itemType},
            {"item_id", itemId}});
}

void GameAnalytics::NewDesignEvent(const std::string& eventName, float eventValue) {
    Append({{"event", "design"}, {"event_id", eventName}, {"value", eventValue}});
}

void GameAnalytics::NewErrorEvent(ErrorSeverity severity, const std::string& message) {
    // Indexed by the enum's numeric value, so the order must match ErrorSeverity.
    static const char* names[] = {"Undefined", "Debug", "Info", "Warning", "Error", "Critical"};
    int i = int(severity);
    // A value outside 0 to 5 falls back to entry 0: a severity cast from 7 is logged as
    // "Undefined".
    Append({{"event", "error"},
            {"severity", names[(i >= 0 && i <= 5) ? i : 0]},
            {"message", message}});
}

void GameAnalytics::SetCustomDimension(int index, const std::string& value) {
    if (index < 1 || index > 3) {
        Log::Warning("analytics: there is no custom dimension " + std::to_string(index));
        return;
    }
    // Callers count from 1, the array from 0. Storing an empty string clears the dimension for
    // later events.
    S().dimensions[index - 1] = value;
}

void GameAnalytics::Reset() {
    S() = State{};
}

}  // namespace engine
