#include "game/ads/AppAsyncAdRequester.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/frame/GlobalObject.h"

namespace game {

void AppAsyncAdRequester::DefaultFailAction() {
    engine::SceneManager::LoadScene("ErrorScene");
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
    std::lock_guard lock(inbox_->mutex);
    inbox_->reports.emplace_back(result, message);
}

void AppAsyncAdRequester::DrainInbox() {
    std::vector<std::pair<SHOW_RESULT, std::string>> reports;
    {
        std::lock_guard lock(inbox_->mutex);
        reports.swap(inbox_->reports);
    }
    for (auto& [result, message] : reports) {
        resultLog.push_back(result);
        lastMessage += message;
        needCallCallback = true;
    }
}

void AppAsyncAdRequester::StartRequest() {
    callbackStackFrame = 0;
    std::weak_ptr<Inbox> weak = inbox_;
    auto receiver = [weak](SHOW_RESULT result, const std::string& message) {
        if (auto inbox = weak.lock()) {
            std::lock_guard lock(inbox->mutex);
            inbox->reports.emplace_back(result, message);
        }
    };
    auto* ads = SystemCore<AppAdManager>();
    if (ads && adType == AD_TYPE::Interstitial)
        ads->StartAsyncInterstitialAd(receiver);
    else if (ads && adType == AD_TYPE::Reword)
        ads->StartAsyncRewardedAd(receiver);
    else if (adType == AD_TYPE::Interstitial || adType == AD_TYPE::Reword)
        ResultAd(SHOW_RESULT::FAIL, "AppAsyncAdRequester: no ad manager");
    else
        // No ad to show: the screen still gets its one answer.
        ResultAd(SHOW_RESULT::SUCCESS, "");
}

void AppAsyncAdRequester::Update() {
    DrainInbox();
    if (waitFrame > 0) {
        waitFrame--;
        return;
    }
    if (waitFrame == 0) {
        waitFrame = -1;
        StartRequest();
        return;
    }
    if (!needCallCallback) return;
    if (++callbackStackFrame < callbackMaxStackFrame) return;
    needCallCallback = false;
    AdTask task = std::move(adTask);
    adTask = nullptr;
    if (resultLog.empty()) return;
    const bool rewarded =
        std::find(resultLog.begin(), resultLog.end(), SHOW_RESULT::REWORD) != resultLog.end();
    const SHOW_RESULT answer = rewarded ? SHOW_RESULT::REWORD : resultLog.back();
    if (task) task(answer, lastMessage, DefaultFailAction);
}

}  // namespace game
