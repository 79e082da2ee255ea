/*
 * Runs an ad request as a countdown driven by Update. Show arms waitFrame, Update counts it down
 * and calls StartRequest, and the ad manager answers through a receiver that only posts to the
 * inbox. A later Update moves those results into resultLog and lastMessage, waits for stragglers,
 * and then calls the stored callback. Without regular Update calls, an admitted request neither
 * starts nor ends.
 */
#include "game/ads/AppAsyncAdRequester.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/frame/GlobalObject.h"

namespace game {

// Returned by reference to a function-local static, so an assignment through it changes what later
// callbacks of every requester receive.
std::function<void()>& AppAsyncAdRequester::DefaultFailAction() {
    static std::function<void()> action = [] { engine::SceneManager::LoadScene("ErrorScene"); };
    return action;
}

// ---- the inbox -------------------------------------------------------------------------

void AppAsyncAdRequester::Inbox::Post(SHOW_RESULT result, const std::string& message) {
    std::lock_guard lock(mutex);
    results.emplace_back(result, message);
}

std::vector<std::pair<AppAsyncAdRequester::SHOW_RESULT, std::string>>
AppAsyncAdRequester::Inbox::Take() {
    std::lock_guard lock(mutex);
    // Swaps the queue out under the lock, so DrainInbox walks the results without blocking a
    // thread that posts.
    return std::exchange(results, {});
}

bool AppAsyncAdRequester::Inbox::Empty() {
    std::lock_guard lock(mutex);
    return results.empty();
}

// ---- requests ----------------------------------------------------------------------------

bool AppAsyncAdRequester::IsShowing() const {
    // adTask covers a request up to its answer; the last two terms cover a late result, first
    // while queued and then during its wait.
    return adTask != nullptr || waitFrame >= 0 || needCallCallback || !inbox_->Empty();
}

bool AppAsyncAdRequester::Show(AD_TYPE type, AdTask callback) {
    if (IsShowing()) {
        engine::Log::Error("AppAsyncAdRequester：表示命令が多重で命令されました。");
        return false;
    }
    resultLog.clear();
    adType = type;
    waitFrame = 1;
    lastMessage.clear();
    adTask = std::move(callback);
    return true;
}

void AppAsyncAdRequester::ResultAd(SHOW_RESULT result, const std::string& message) {
    inbox_->Post(result, message);
}

AppAdManager::FinishCallback AppAsyncAdRequester::Receiver() const {
    // Captures the inbox's shared pointer and not this, so the receiver stays usable after the
    // requester is destroyed.
    return [inbox = inbox_](SHOW_RESULT result, const std::string& message) {
        inbox->Post(result, message);
    };
}

void AppAsyncAdRequester::DrainInbox() {
    for (auto& [result, message] : inbox_->Take()) {
        // The wait counts from the first result of a batch, a late one too.
        if (!needCallCallback) callbackStackFrame = 0;
        resultLog.push_back(result);
        lastMessage += message;
        needCallCallback = true;
    }
}

void AppAsyncAdRequester::StartRequest() {
    // An ad type that needs no ad also answers through the inbox, so its callback comes after the
    // same wait and never from inside this call.
    callbackStackFrame = 0;
    auto* ads = SystemCore<AppAdManager>();
    if (adType == AD_TYPE::Interstitial && ads) {
        ads->StartAsyncInterstitialAd(Receiver());
    } else if (adType == AD_TYPE::Reword && ads) {
        ads->StartAsyncRewardedAd(Receiver());
    } else {
        if (adType == AD_TYPE::Interstitial || adType == AD_TYPE::Reword)
            engine::Log::Error("AppAsyncAdRequester: no ad manager on SystemCore; the ad fails");
        // No ad to show: the screen still gets its one answer.
        ResultAd(adType == AD_TYPE::Interstitial || adType == AD_TYPE::Reword
                     ? SHOW_RESULT::FAIL
                     : SHOW_RESULT::SUCCESS,
                 "");
    }
}

void AppAsyncAdRequester::Update() {
    DrainInbox();
    if (waitFrame > 0) {
        --waitFrame;
        return;
    }
    if (waitFrame == 0) {
        waitFrame = -1;
        StartRequest();
        return;
    }
    if (!needCallCallback) return;
    // The update that drains the first result already counts as 1, so with a limit of 15 the
    // callback runs 14 updates after it.
    if (++callbackStackFrame < callbackMaxStackFrame) return;
    needCallCallback = false;
    // Moved to a local with the flags already cleared, so a callback may call Show again:
    // IsShowing is false if the inbox is empty, and the new adTask does not replace the function
    // that is running.
    AdTask task = std::exchange(adTask, nullptr);
    if (!task || resultLog.empty()) return;
    // REWORD wins wherever it stands: REWORD then SUCCESS gives REWORD, while FAIL alone gives
    // FAIL.
    const bool rewarded =
        std::find(resultLog.begin(), resultLog.end(), SHOW_RESULT::REWORD) != resultLog.end();
    task(rewarded ? SHOW_RESULT::REWORD : resultLog.back(), lastMessage, DefaultFailAction());
}

}  // namespace game
