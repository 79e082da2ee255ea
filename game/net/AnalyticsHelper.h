#pragma once
// AnalyticsHelper: the game's door to the analytics SDK. Init once at start;
// every other call before it logs "Not Finish Initialize" and sends nothing
// (events are dropped, not queued). The stage loop sends one progression
// event per finished stage: Complete or Fail with the 1-based stage number.
#include <string>

#include "engine/platform/analytics/GameAnalytics.h"

namespace game {

class AnalyticsHelper {
  public:
    // The SDK's progression status, as the game passes it.
    using GAProgressionStatus = engine::ProgressionStatus;

    static bool IsInitialize();
    static void Init();
    // Empty progression02 / progression03 are absent; a score of 0 is not sent.
    static void ProgressionEvent(GAProgressionStatus progressionStatus,
                                 const std::string& progression01,
                                 const std::string& progression02 = "",
                                 const std::string& progression03 = "", int score = 0);
    static void BusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                              const std::string& itemId, const std::string& cartType,
                              const std::string& receipt, const std::string& signature);
    static void ResourceEvent(engine::ResourceFlowType type, const std::string& currency,
                              float amount, const std::string& itemType, const std::string& itemId);
    static void DesignEvent(const std::string& eventName, float eventValue);
    static void ErrorEvent(engine::ErrorSeverity severity, const std::string& message);
    static void CustomDimension01(const std::string& customDimension);
    static void CustomDimension02(const std::string& customDimension);
    static void CustomDimension03(const std::string& customDimension);

    static void ResetForTest();
};

}  // namespace game
