/*
 * Forwards the game's analytics events to engine::GameAnalytics behind a single flag. Init starts
 * the SDK and then sets the flag; each sending method first asks Ready, and returns without
 * sending while the flag is false. The flag is shared by the whole program, so one Init serves
 * every caller until ResetForTest clears it.
 */
#include "game/net/AnalyticsHelper.h"

#include "engine/core/Log.h"

namespace game {
namespace {

bool gIsInitialize = false;

// Logs on each refused call, so one made every frame before Init fills the log every frame.
bool Ready() {
    if (!gIsInitialize) engine::Log::Info("Not Finish Initialize");
    return gIsInitialize;
}

}  // namespace

bool AnalyticsHelper::IsInitialize() {
    // Reads the flag directly rather than through Ready, so asking does not write to the log.
    return gIsInitialize;
}

void AnalyticsHelper::Init() {
    engine::GameAnalytics::Initialize();
    // Set after Initialize returns, so no event passes Ready before the SDK has been started.
    gIsInitialize = true;
}

void AnalyticsHelper::ProgressionEvent(GAProgressionStatus progressionStatus,
                                       const std::string& progression01,
                                       const std::string& progression02,
                                       const std::string& progression03, int score) {
    if (!Ready()) return;
    // Zero doubles as "no score": a stage that ends on 0 goes out with hasScore false, while a
    // negative score still counts as one.
    const bool hasScore = score != 0;
    // The deepest filled level decides. With progression03 set, all three go out as given, even if
    // progression02 is empty; with only progression01 set, the other two go out as empty strings.
    if (!progression03.empty())
        engine::GameAnalytics::NewProgressionEvent(progressionStatus, progression01, progression02,
                                                   progression03, hasScore, score);
    else if (!progression02.empty())
        engine::GameAnalytics::NewProgressionEvent(progressionStatus, progression01, progression02,
                                                   "", hasScore, score);
    else
        engine::GameAnalytics::NewProgressionEvent(progressionStatus, progression01, "", "",
                                                   hasScore, score);
}

void AnalyticsHelper::BusinessEvent(const std::string& currency, int amount,
                                    const std::string& itemType, const std::string& itemId,
                                    const std::string& cartType, const std::string& receipt,
                                    const std::string& signature) {
    if (!Ready()) return;
    // The amount passes on as given, with no conversion between currency units here.
    engine::GameAnalytics::NewBusinessEvent(currency, amount, itemType, itemId, cartType, receipt,
                                            signature);
}

void AnalyticsHelper::ResourceEvent(engine::ResourceFlowType type, const std::string& currency,
                                    float amount, const std::string& itemType,
                                    const std::string& itemId) {
    if (!Ready()) return;
    engine::GameAnalytics::NewResourceEvent(type, currency, amount, itemType, itemId);
}

void AnalyticsHelper::DesignEvent(const std::string& eventName, float eventValue) {
    if (!Ready()) return;
    // There is no flag for a missing value as in ProgressionEvent, so 0 is passed on as a value.
    engine::GameAnalytics::NewDesignEvent(eventName, eventValue);
}

void AnalyticsHelper::ErrorEvent(engine::ErrorSeverity severity, const std::string& message) {
    if (!Ready()) return;
    engine::GameAnalytics::NewErrorEvent(severity, message);
}

void AnalyticsHelper::CustomDimension01(const std::string& customDimension) {
    // The number selects the dimension slot, the only difference between these three methods.
    if (Ready()) engine::GameAnalytics::SetCustomDimension(1, customDimension);
}
void AnalyticsHelper::CustomDimension02(const std::string& customDimension) {
    if (Ready()) engine::GameAnalytics::SetCustomDimension(2, customDimension);
}
void AnalyticsHelper::CustomDimension03(const std::string& customDimension) {
    if (Ready()) engine::GameAnalytics::SetCustomDimension(3, customDimension);
}

void AnalyticsHelper::ResetForTest() {
    // After this, events are refused again until the next Init, so a test can start from the
    // uninitialised state.
    gIsInitialize = false;
    engine::GameAnalytics::Reset();
}

}  // namespace game
