// The tracking-consent bridge: answer texts and the one-shot callback.
#include "game/ads/ATT.h"

#include <gtest/gtest.h>

#include "engine/platform/consent/TrackingConsent.h"

using game::ATT;

namespace {

// Matching is exact: a capital letter, a trailing space or an empty text gives error, never the
// nearest status.
TEST(ATTTest, AnswerTextsConvertExactly) {
    struct Case {
        const char* text;
        ATT::ATTStatus status;
    } cases[] = {
        {"notDetermined", ATT::ATTStatus::notDetermined},
        {"restricted", ATT::ATTStatus::restricted},
        {"denied", ATT::ATTStatus::denied},
        {"authorized", ATT::ATTStatus::authorized},
        {"Authorized", ATT::ATTStatus::error},
        {"authorized ", ATT::ATTStatus::error},
        {"", ATT::ATTStatus::error},
    };
    for (const Case& c : cases) EXPECT_EQ(ATT::StatusStrToEnumStatus(c.text), c.status) << c.text;
}

// The status follows the stored text. The prompt answers inside the call, as no frame runs before
// the answers are checked, and it leaves the stored status authorized and the callback field
// empty.
TEST(ATTTest, ThisPlatformIsAuthorizedAndThePromptAnswersAtOnce) {
    engine::TrackingConsent::SetStatusText("authorized");
    EXPECT_EQ(ATT::GetAttStatus(), ATT::ATTStatus::authorized);
    engine::TrackingConsent::SetStatusText("notDetermined");
    EXPECT_EQ(ATT::GetAttStatus(), ATT::ATTStatus::notDetermined);
    std::vector<ATT::ATTStatus> answers;
    ATT::ShowRequestATTAlert([&](ATT::ATTStatus s) { answers.push_back(s); });
    EXPECT_EQ(answers, std::vector<ATT::ATTStatus>{ATT::ATTStatus::authorized});
    EXPECT_EQ(ATT::GetAttStatus(), ATT::ATTStatus::authorized);
    EXPECT_FALSE(ATT::ATTAlertResultCallback());
}

// The first answer uses up the callback, so the second "denied" finds none and the count stays 1.
// If the field were cleared only after the call, the nested answer would recurse without end.
TEST(ATTTest, TheCallbackRunsAtMostOnceAndALateAnswerIsDropped) {
    int calls = 0;
    ATT::ATTAlertResultCallback() = [&](ATT::ATTStatus) {
        ++calls;
        ATT::ATTAlertResult("authorized");  // re-entry finds the field already cleared
    };
    ATT::ATTAlertResult("denied");
    ATT::ATTAlertResult("denied");
    EXPECT_EQ(calls, 1);
}

}  // namespace
