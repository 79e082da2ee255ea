/*
 * Switches between the shop and the reveal by setting their nodes active, in answer to callbacks
 * that Show installs on both screens. The handles are filled by FindScreens, which runs only from
 * Show, so Show has to come first; with an empty handle the show and hide helpers do nothing. Each
 * way back to the shop goes through ShowShop, which has the tab's tiles built anew.
 */
#include "game/ui/charselect/LayerCharSelectPipeline.h"

#include "engine/core/Node.h"
#include "game/frame/GlobalObject.h"
#include "game/gun/AvatarSrc.h"
#include "game/ui/charselect/LayerCharGet.h"
#include "game/ui/charselect/LayerCharSelect.h"

namespace game {

// The screens are the "LayerCharSelect" and "LayerCharGet" children of the
// registered "App" node, as the boot component's getters find them.
void LayerCharSelectPipeline::FindScreens() {
    pointData = SystemCore<PointData>();
    settingOnlineData = SystemCore<SettingOnlineData>();
    GlobalObject* app = GlobalObject::GetInstance("App");
    engine::Node* appNode = app ? app->GetNode() : nullptr;
    // A screen that is not found leaves its handle as it was.
    if (engine::Node* n = appNode ? appNode->FindChild("LayerCharSelect") : nullptr)
        charSelect = n->GetComponent<LayerCharSelect>();
    if (engine::Node* n = appNode ? appNode->FindChild("LayerCharGet") : nullptr)
        charGet = n->GetComponent<LayerCharGet>();
}

void LayerCharSelectPipeline::Show(bool isNormalChar) {
    FindScreens();
    if (LayerCharGet* get = charGet.Get()) {
        // These callbacks hold a bare `this`, so the flow object must outlive any call the screens
        // can make through them. A later Show from another flow object replaces them.
        get->callback_onlyanim = [this] { OnCloseGetAnimOnly_GetEvent(); };
        get->callback = [this] { OnCloseGet_GetEvent(); };
        get->retry_callback = [this] { OnRetryGacha_GetEvent(); };
        get->avatarSrc = GlobalObject::Find<AvatarSrc>("CharSrc");
    }
    LayerCharSelect* select = charSelect.Get();
    if (!select) {
        // No shop in this scene: the flow ends at once, as a closed shop would.
        OnClose();
        return;
    }
    select->callback_close = [this] { OnClose_SelectEvent(); };
    select->callback_gacha = [this] { OnExecGacha_SelectEvent(); };
    select->callback_normal_get = [this](const std::string& key) { OnBuy_SelectEvent(key); };
    ShowShop(isNormalChar);
}

void LayerCharSelectPipeline::Close() {
    // The screens are hidden first, so an OnClose that opens the flow again is not undone by the
    // hiding.
    Terminate();
    OnClose();
}

void LayerCharSelectPipeline::Terminate() {
    HideShop();
    HideGet();
}

// ---- screens -------------------------------------------------------------------------

void LayerCharSelectPipeline::ShowShop(bool isNormalChar) {
    if (LayerCharSelect* select = charSelect.Get()) {
        // The tab is built before activation, so the shop does not come up with the tiles of an
        // earlier visit.
        select->InitItem(isNormalChar);
        select->GetNode()->SetActive(true);
    }
}

void LayerCharSelectPipeline::HideShop() {
    if (LayerCharSelect* select = charSelect.Get()) select->GetNode()->SetActive(false);
}

void LayerCharSelectPipeline::ShowGet() {
    if (LayerCharGet* get = charGet.Get()) {
        get->InitStudio();
        get->GetNode()->SetActive(true);
    }
}

void LayerCharSelectPipeline::HideGet() {
    if (LayerCharGet* get = charGet.Get()) get->GetNode()->SetActive(false);
}

bool LayerCharSelectPipeline::RevealDraw() {
    LayerCharGet* get = charGet.Get();
    if (!get) return false;
    ShowGet();
    // The draw runs with the reveal already active. If it gives nothing, the screens are swapped
    // back here and not in the two callers. The 0 is the same phase that ShopOffers::DrawOffered
    // checks.
    if (get->GetCharRandam(0)) return true;
    HideGet();
    ShowShop(false);
    return false;
}

// ---- the shop's exits ------------------------------------------------------------------

void LayerCharSelectPipeline::OnClose_SelectEvent() {
    HideShop();
    OnClose();
}

void LayerCharSelectPipeline::OnExecGacha_SelectEvent() {
    HideShop();
    // Charged only once the drawn skin is saved as owned.
    if (!RevealDraw()) return;
    if (pointData && settingOnlineData)
        pointData->SubPoint(settingOnlineData->Current().gacha_price);
}

void LayerCharSelectPipeline::OnBuy_SelectEvent(const std::string& uniq_key) {
    HideShop();
    ShowGet();
    if (LayerCharGet* get = charGet.Get()) get->GetCharOnlyAnim(uniq_key);
}

// ---- the reveal's exits ------------------------------------------------------------------

void LayerCharSelectPipeline::OnCloseGet_GetEvent() {
    HideGet();
    ShowShop(false);
}

void LayerCharSelectPipeline::OnCloseGetAnimOnly_GetEvent() {
    HideGet();
    ShowShop(true);
}

void LayerCharSelectPipeline::OnRetryGacha_GetEvent() {
    HideShop();
    // The result can be dropped: after a failed draw RevealDraw has already brought the shop back,
    // and after a good one there is no charge to make, unlike in OnExecGacha_SelectEvent.
    RevealDraw();
}

}  // namespace game
