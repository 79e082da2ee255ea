#pragma once
// AppAsyncAdRequester: how a screen asks for a full-screen ad and gets exactly
// one answer back on the main thread. A screen owns one and advances it from
// its own frame tick (Update). One request at a time:
//   Show         the request is taken; the ad starts two updates later
//   ResultAd     the ad network reports (on its own thread, any number of times)
//   Update       15 updates after the first result the screen's callback runs
//                once, with REWORD if any report was REWORD, else the last one
// A rewarded ad reports REWORD when earned and SUCCESS when closed; both land
// while the ad covers the game, so the answer is REWORD.
//
// The network's reports reach the main thread through a mutex-guarded queue
// that Update drains; nothing else is shared between the threads.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "game/ads/AppAdManager.h"

namespace game {

class AppAsyncAdRequester {
  public:
    using SHOW_RESULT = AppAdManager::SHOW_RESULT;
    using AD_TYPE = AppAdManager::AD_TYPE;
    // Result, every message of the request joined, and the default failure action.
    using AdTask = std::function<void(SHOW_RESULT, const std::string&, std::function<void()>)>;

    // Switches to "ErrorScene"; shared by all requesters.
    static void DefaultFailAction();

    // True from Show until the answer has been given (and while a late report
    // is still being collected).
    bool IsShowing() const {
        return static_cast<bool>(adTask) || waitFrame >= 0 || needCallCallback;
    }
    // False (an error line, nothing changed) while a request is under way.
    bool Show(AD_TYPE adType, AdTask callback);
    // Once per frame tick of the owning screen.
    void Update();
    // The receiver handed to the ad manager; safe on any thread.
    void ResultAd(SHOW_RESULT result, const std::string& message);

    int callbackMaxStackFrame = 15;
    int waitFrame = -1;
    int callbackStackFrame = 0;
    bool needCallCallback = false;
    std::vector<SHOW_RESULT> resultLog;
    std::string lastMessage;
    AdTask adTask;
    AD_TYPE adType = AD_TYPE::None;

  private:
    struct Inbox {
        std::mutex mutex;
        std::vector<std::pair<SHOW_RESULT, std::string>> reports;
    };
    void StartRequest();
    void DrainInbox();
    // Shared with the receivers given to the ad manager, so a report that
    // comes after this requester is gone lands nowhere harmful.
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
};

}  // namespace game
