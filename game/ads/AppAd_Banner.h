#pragma once
// AppAd_Banner: the banner ad unit. One banner view for the id under
// "BannerAd", at a preset position (top or bottom) or at x/y in the network's
// screen units; Show loads it on first use. The network calls the handlers on
// its own thread: they only set the state, log and call CallBackFunction.
#include <atomic>
#include <memory>
#include <string>

#include "engine/platform/ads/BannerView.h"
#include "game/ads/AppAdTypes.h"

namespace game {

class AppAd_Banner {
  public:
    enum class STATE { NONE = 0, SHOW_START = 1, SHOW_END = 2, INVALID = 3 };
    enum class CALLBACK_PARAM { Loaded = 0, FailedToLoad = 1, Opened = 2, Closed = 3 };
    using CallBack = std::function<void(CALLBACK_PARAM, const std::string&)>;

    AppAd_Banner(AdSettings _settings, AdRequestBuilder _CreateAdRequest,
                 CallBack _CallBackFunction);

    // Replaces any view by a new one, loading (nothing without a "BannerAd" id).
    void Load();
    void Load(int x, int y);
    void Load(engine::ads::AdPosition _position);
    // Store the placement and move an existing view, without reloading.
    void SetPosition(int x, int y);
    void SetPosition(engine::ads::AdPosition _position);
    bool Show();
    // False when there is no view.
    bool Hide();

    STATE state() const { return state_; }
    bool HasView() const { return bannerView != nullptr; }
    bool Visible() const { return bannerView && bannerView->Visible(); }
    bool isSetAsScreenPosition = false;
    int positionX = 0;
    int positionY = 0;
    engine::ads::AdPosition position = engine::ads::AdPosition::Bottom;

  private:
    void MoveView();

    std::unique_ptr<engine::ads::BannerView> bannerView;
    std::atomic<STATE> state_{STATE::NONE};
    CallBack CallBackFunction;
    AdSettings settings;
    AdRequestBuilder CreateAdRequest;
};

}  // namespace game
