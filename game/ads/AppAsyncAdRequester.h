#pragma once
// AppAsyncAdRequester: how a screen asks for a full-screen ad and gets exactly
// one answer back, on the main thread. A screen owns one and calls Update from
// its frame tick.
//
//   Show(type, callback)  admits one request at a time (a second one while
//                         IsShowing is refused with an error line)
//   2 updates later       the ad manager's asynchronous show starts (None and
//                         Banner answer SUCCESS at once, without an ad)
//   first result          starts a wait of callbackMaxStackFrame (15) updates,
//                         so a rewarded ad's REWORD and the close's SUCCESS
//                         both land; then the callback gets REWORD if any
//                         result was REWORD, else the last one, with every
//                         message joined and DefaultFailAction
//
// Threads. The ad network reports on its own thread. Its results go into an
// inbox (a mutex-guarded queue) that Update drains on the main thread; every
// other field is the main thread's alone. The inbox is shared with the
// receiver handed to the ad manager, so a result that comes after the
// requester is gone lands in an inbox nobody reads.
//
// A result that arrives after the answer (a late close) is collected the same
// way and dropped without a callback; IsShowing stays true until then.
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
    using AD_TYPE = game::AD_TYPE;
    // result, every message of the request joined, and the default failure action.
    using AdTask =
        std::function<void(SHOW_RESULT, const std::string&, const std::function<void()>&)>;

    // What a failed ad does unless the screen does something else: the error
    // scene. One for every requester; tests may replace it.
    static std::function<void()>& DefaultFailAction();

    bool IsShowing() const;
    bool Show(AD_TYPE adType, AdTask callback);
    // One frame tick of the owning screen (main thread).
    void Update();
    // The receiver handed to the ad manager; any thread.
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
        std::vector<std::pair<SHOW_RESULT, std::string>> results;

        void Post(SHOW_RESULT result, const std::string& message);
        std::vector<std::pair<SHOW_RESULT, std::string>> Take();
        bool Empty();
    };

    void StartRequest();
    void DrainInbox();
    AppAdManager::FinishCallback Receiver() const;

    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
};

}  // namespace game
