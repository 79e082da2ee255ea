/*
 * Keeps one banner view and the placement it should have. The placement is stored apart from the
 * view, so it can be set before a view exists and carries over when Load builds a new one. Show
 * creates the view if needed, Hide keeps it for the next Show, and the view's events are logged
 * and passed to CallBackFunction.
 */
#include "game/ads/AppAd_Banner.h"

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Screen.h"

namespace game {

using engine::Log;
using engine::ads::AdPosition;

AppAd_Banner::AppAd_Banner(AdSettings _settings, AdRequestBuilder _CreateAdRequest,
                           CallBack _CallBackFunction)
    : CallBackFunction(std::move(_CallBackFunction)),
      settings(std::move(_settings)),
      CreateAdRequest(std::move(_CreateAdRequest)) {}

void AppAd_Banner::Load() {
    // Computed on every Load, so a changed screen width takes effect only when the view is
    // rebuilt.
    auto size = engine::ads::AdSize::PortraitAnchoredAdaptive(engine::Screen::Width());
    if (bannerView) {
        bannerView->Hide();
        bannerView->Destroy();
        bannerView.reset();
    }
    auto it = settings.find("BannerAd");
    if (it == settings.end()) return;
    if (isSetAsScreenPosition)
        bannerView =
            std::make_unique<engine::ads::BannerView>(it->second, size, positionX, positionY);
    else
        bannerView = std::make_unique<engine::ads::BannerView>(it->second, size, position);
    // Handlers go on before LoadAd, so an event raised during that call isn't missed.
    bannerView->OnAdLoaded().Add([this] {
        Log::Info("HandleAdLoaded event received");
        if (CallBackFunction) CallBackFunction(CALLBACK_PARAM::Loaded, "");
    });
    bannerView->OnAdFailedToLoad().Add([this](const std::string& message) {
        // Only the log gets the printable form; the callback receives the message unchanged.
        Log::Info("HandleFailedToReceiveAd event received with message: " +
                  engine::PrintableForLog(message));
        if (CallBackFunction) CallBackFunction(CALLBACK_PARAM::FailedToLoad, message);
    });
    bannerView->OnAdOpening().Add([this] {
        Log::Info("HandleAdOpened event received");
        if (CallBackFunction) CallBackFunction(CALLBACK_PARAM::Opened, "");
    });
    bannerView->OnAdClosed().Add([this] {
        Log::Info("HandleAdClosed event received");
        state_ = STATE::SHOW_END;
        if (CallBackFunction) CallBackFunction(CALLBACK_PARAM::Closed, "");
    });
    bannerView->OnAdLeavingApplication().Add(
        [] { Log::Info("HandleAdLeavingApplication event received"); });
    bannerView->LoadAd(CreateAdRequest ? CreateAdRequest() : engine::ads::AdRequest{});
}

void AppAd_Banner::Load(int x, int y) {
    // Stored first, because Load reads the placement when it constructs the view.
    SetPosition(x, y);
    Load();
}

void AppAd_Banner::Load(AdPosition _position) {
    SetPosition(_position);
    Load();
}

void AppAd_Banner::SetPosition(int x, int y) {
    isSetAsScreenPosition = true;
    positionX = x;
    positionY = y;
    MoveView();
}

void AppAd_Banner::SetPosition(AdPosition _position) {
    // The latest SetPosition decides: after (10, 20) and then Top, the view sits at Top and the
    // stored x and y go unused.
    isSetAsScreenPosition = false;
    position = _position;
    MoveView();
}

void AppAd_Banner::MoveView() {
    if (!bannerView) return;
    if (isSetAsScreenPosition)
        bannerView->SetPosition(positionX, positionY);
    else
        bannerView->SetPosition(position);
}

bool AppAd_Banner::Show() {
    if (!bannerView) Load();
    if (bannerView) bannerView->Show();
    state_ = STATE::SHOW_START;
    return true;
}

bool AppAd_Banner::Hide() {
    if (!bannerView) return false;
    bannerView->Hide();
    return true;
}

}  // namespace game
