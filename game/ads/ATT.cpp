/*
 * Passes the platform's tracking-consent answer to one waiting callback. The callback is stored
 * before the prompt is requested, so an answer that comes at once still finds it.
 */
#include "game/ads/ATT.h"

#include "engine/platform/consent/TrackingConsent.h"

namespace game {

ATT::Callback& ATT::ATTAlertResultCallback() {
    static Callback callback;
    return callback;
}

ATT::ATTStatus ATT::GetAttStatus() {
    return StatusStrToEnumStatus(engine::TrackingConsent::StatusText());
}

void ATT::ShowRequestATTAlert(Callback callback) {
    ATTAlertResultCallback() = std::move(callback);
    engine::TrackingConsent::RequestPrompt(
        [](const std::string& answer) { ATTAlertResult(answer); });
}

void ATT::ATTAlertResult(const std::string& result) {
    ATTStatus status = StatusStrToEnumStatus(result);
    Callback callback = std::move(ATTAlertResultCallback());
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly. Doing
    // this before the call lets the callback request another prompt without losing the new
    // callback.
    ATTAlertResultCallback() = nullptr;
    if (callback) callback(status);
}

ATT::ATTStatus ATT::StatusStrToEnumStatus(const std::string& status) {
    if (status == "notDetermined") return ATTStatus::notDetermined;
    if (status == "restricted") return ATTStatus::restricted;
    if (status == "denied") return ATTStatus::denied;
    if (status == "authorized") return ATTStatus::authorized;
    return ATTStatus::error;
}

}  // namespace game
