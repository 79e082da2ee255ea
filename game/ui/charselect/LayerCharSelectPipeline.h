#pragma once
// LayerCharSelectPipeline: the skin flow. It chains the shop (LayerCharSelect)
// and the reveal (LayerCharGet) into one flow that the title and the stage
// open with Show and leave through OnClose. A plain object: each owner makes
// one. It wires the screens' callbacks to its own handlers on every Show, so
// the screens never know who opened them, and it charges the random draw.
//
//   shop close / wear an owned skin  -> hide the shop, OnClose
//   draw confirmed                   -> reveal a draw, then charge gacha_price
//   purchase done (paid by the shop) -> reveal the bought skin
//   reveal after a draw              -> back to the shop's special tab
//   reveal after a purchase          -> back to the shop's normal tab
//   rewarded retry paid              -> reveal a new draw, free
//
// A draw that gives nothing (no eligible entry, or the owned list could not
// be saved) charges nothing and goes straight back to the shop.
#include <functional>

#include "engine/core/Handle.h"
#include "game/data/PointData.h"
#include "game/data/SettingOnlineData.h"

namespace game {

class LayerCharGet;
class LayerCharSelect;

class LayerCharSelectPipeline {
  public:
    // Opens the shop on the normal tab (true) or the special tab.
    void Show(bool isNormalChar);
    // Hides both screens and runs OnClose.
    void Close();
    // Hides both screens, without OnClose.
    void Terminate();

    void OnClose_SelectEvent();
    void OnExecGacha_SelectEvent();
    void OnBuy_SelectEvent(const std::string& uniq_key);
    void OnCloseGet_GetEvent();
    void OnCloseGetAnimOnly_GetEvent();
    void OnRetryGacha_GetEvent();

    std::function<void()> OnClose = [] {};
    engine::Handle<LayerCharGet> charGet;
    engine::Handle<LayerCharSelect> charSelect;
    engine::Handle<PointData> pointData;
    engine::Handle<SettingOnlineData> settingOnlineData;

  private:
    void FindScreens();
    void ShowShop(bool isNormalChar);
    void HideShop();
    void ShowGet();
    void HideGet();
    // Prepares and shows the reveal and draws; false when nothing was drawn
    // (the shop is then shown again on the special tab).
    bool RevealDraw();
};

}  // namespace game
