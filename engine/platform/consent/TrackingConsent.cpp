/*
 * Keeps the consent status as one mutex-guarded text that can be read, overridden, or set to
 * "authorized" by a prompt.
 */
#include "engine/platform/consent/TrackingConsent.h"

#include <mutex>

namespace engine {
namespace {

std::mutex gMutex;
std::string gStatus = "authorized";

}  // namespace

std::string TrackingConsent::StatusText() {
    std::lock_guard lock(gMutex);
    return gStatus;
}

void TrackingConsent::RequestPrompt(const std::function<void(const std::string&)>& answer) {
    {
        std::lock_guard lock(gMutex);
        gStatus = "authorized";
    }
    // Called after the lock is released, so the handler may call StatusText without deadlocking.
    if (answer) answer("authorized");
}

void TrackingConsent::SetStatusText(std::string status) {
    std::lock_guard lock(gMutex);
    gStatus = std::move(status);
}

}  // namespace engine
