#pragma once
// LayerCharSelect: the skin shop, on the node "LayerCharSelect". Two tabs:
// the normal tab sells the skins of the settings' `normal` list at their
// prices; the special tab shows the skins of the random draw and offers one
// draw at `gacha_price`. An owned skin is worn with one touch (which closes
// the shop); a locked normal skin opens the purchase popup; the draw button
// the draw popup; either shows the not-enough-points popup instead when the
// points fall short.
//
// The skin flow (LayerCharSelectPipeline) shows and hides the shop, builds
// the tab it wants (InitItem) and sets the three callbacks. A purchase is
// paid here, and only once the bought skin is saved as owned; a draw is
// confirmed here and drawn, saved and charged by the flow.
//
// Parts, under "Canvas/Size": "Window/Body" with "Characters" (the grid of
// tiles), "Characters_Src/CharSelectItem" (the tile template), "SpriteSrc"
// (one node per character name with its picture) and "Point/PointPtText";
// "PopupWindow" with "BuyConfirm", "GachaConfirm" and "NotEnoughPT".
//
// The back key closes the topmost popup (not-enough, then draw, then
// purchase) without a sound, and with none open closes the shop.
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/data/CharList.h"
#include "game/data/SettingOnlineData.h"
#include "game/frame/ObjectItem.h"
#include "game/frame/SimpleUIBase.h"

namespace game {

class PointData;

class LayerCharSelect : public SimpleUIBase {
  public:
    void Init() override;
    void Step() override;

    // Builds the tiles of a tab afresh (the flow, and the tab buttons).
    void InitItem(bool forNormal);

    void OnButtonClose();
    void OnButtonNormal();
    void OnButtonSpecial();
    // Wearing an owned skin: saved at once, and the shop closes.
    void OnSelectCallback(const CharList::CHAR_INFO& info);
    // A locked skin of the normal tab: its purchase popup.
    void OnSelectCallbackLock(const CharList::CHAR_INFO& info);
    void OpenBuyChar(const SettingOnlineData::NORMAL& entry);
    void BuyChar();
    void OpenGacha();
    void ExecGacha();
    void CloseBuyChar();
    void CloseGacha();
    void CloseNotEnough();

    bool IsNormalMode() const { return isNormalMode; }
    bool IsBuyConfirmShown() const;
    bool IsGachaConfirmShown() const;
    bool IsNotEnoughShown() const;

    // ---- set by the skin flow ------------------------------------------------------
    std::function<void()> callback_close = [] {};
    std::function<void()> callback_gacha = [] {};
    std::function<void(const std::string&)> callback_normal_get = [](const std::string&) {};

    // ---- tuning, set in the scene --------------------------------------------------
    glm::vec2 normalGridSize{120.0f, 145.0f};
    glm::vec2 specialGridSize{120.0f, 120.0f};
    std::string jpBuyConfirm = "{0} ptで交換しますか？";
    std::string enBuyConfirm = "Release this skin? - {0} pt";
    std::string jpGachaConfirm = "{0} ptでガチャを回しますか？";
    std::string enGachaConfirm = "Randomly release a skin? - {0} pt";

    // ---- state -----------------------------------------------------------------------
    bool isNormalMode = false;
    engine::Handle<PointData> pointData;
    engine::Handle<SettingOnlineData> settingOnlineData;
    engine::Handle<engine::Node> buyConfirmPopup;
    engine::Handle<engine::Node> gachaConfirmPopup;
    engine::Handle<engine::Node> notEnoughPtPopup;
    ObjectItem<engine::Text> pointText{"Canvas/Size/Window/Body/Point/PointPtText"};
    std::optional<SettingOnlineData::NORMAL> currentBuy;
    engine::Handle<engine::GridLayoutGroup> gridLayoutGroup;

  private:
    // Finds the managers and parts; the flow may build a tab before the
    // shop's first frame, so everything that needs them calls this first.
    void EnsureParts();
    void CreateItem(const CharList::CHAR_INFO& info, bool forNormal, int price);
    const SettingOnlineData::SETTING_DATA& Settings() const;
    CharList* Chars() const;
    int Points() const;
    void SetNodeShown(const std::string& path, bool show);
    void SetText(const std::string& path, const std::string& text);
    void SetClickable(const std::string& path, bool clickable);
    bool partsFound_ = false;
};

}  // namespace game
