/*
 * Fills the shop's grid for one of two tabs and takes the player from a tile to wearing, buying or
 * drawing a skin. InitItem rebuilds the tiles from the settings and a freshly read owned list, and
 * CreateItem gives each tile the behaviour that fits: an owned skin is worn at once, one on sale
 * opens the purchase popup. BuyChar grants the skin, takes the points and rebuilds the grid.
 * ExecGacha only reports an accepted draw through callback_gacha. The price is compared with the
 * points both when a popup opens and when it is confirmed.
 */
#include "game/ui/charselect/LayerCharSelect.h"

#include "engine/core/Input.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PointData.h"
#include "game/frame/GlobalObject.h"
#include "game/ui/charselect/CharSelectItem.h"
#include "game/ui/charselect/NamedPart.h"
#include "game/ui/charselect/ShopOffers.h"
#include "game/ui/charselect/SkinGrant.h"

namespace game {
namespace {

constexpr const char* kBody = "Canvas/Size/Window/Body";
constexpr const char* kPopups = "Canvas/Size/PopupWindow";

// Replaces every "{0}" with the value: "{0}pt, {0}" with 300 becomes "300pt, 300". The search
// resumes behind the inserted number, so inserted text is never scanned again.
std::string Fill(std::string pattern, int value) {
    const std::string number = std::to_string(value);
    for (size_t at = pattern.find("{0}"); at != std::string::npos;
         at = pattern.find("{0}", at + number.size()))
        pattern.replace(at, 3, number);
    return pattern;
}

// Static, because Settings returns a reference that must outlive the call.
const SettingOnlineData::SETTING_DATA& DefaultSettings() {
    static const SettingOnlineData::SETTING_DATA defaults;
    return defaults;
}

}  // namespace

// ---- set-up ------------------------------------------------------------------------

void LayerCharSelect::EnsureParts() {
    // Init, InitItem and the two popup openers all call this, so the shop can be filled before its
    // Init has run. It must act only once, since it also hides the popups and would close one that
    // is open.
    if (partsFound_) return;
    partsFound_ = true;
    settingOnlineData = SystemCore<SettingOnlineData>();
    pointData = SystemCore<PointData>();
    engine::Node* root = GetNode();
    buyConfirmPopup = root->Find(std::string(kPopups) + "/BuyConfirm");
    gachaConfirmPopup = root->Find(std::string(kPopups) + "/GachaConfirm");
    notEnoughPtPopup = root->Find(std::string(kPopups) + "/NotEnoughPT");
    for (auto* popup : {buyConfirmPopup.Get(), gachaConfirmPopup.Get(), notEnoughPtPopup.Get()})
        if (popup) popup->SetActive(false);
    if (engine::Node* grid = root->Find(std::string(kBody) + "/Characters"))
        gridLayoutGroup = grid->GetComponent<engine::GridLayoutGroup>();
}

void LayerCharSelect::Init() {
    EnsureParts();
    AddButtonCallback("ButtonClose", [this] { OnButtonClose(); });
    AddButtonCallback("ButtonNormal", [this] { OnButtonNormal(); });
    AddButtonCallback("ButtonSpecial", [this] { OnButtonSpecial(); });
    AddButtonCallback("ButtonBuyChar", [this] { BuyChar(); });
    AddButtonCallback("ButtonCloseBuyChar", [this] { CloseBuyChar(); });
    AddButtonCallback("ButtonGacha", [this] { OpenGacha(); });
    AddButtonCallback("ButtonExecGacha", [this] { ExecGacha(); });
    AddButtonCallback("ButtonCloseGacha", [this] { CloseGacha(); });
    AddButtonCallback("ButtonCloseNotEnough", [this] { CloseNotEnough(); });
}

void LayerCharSelect::Step() {
    if (!engine::Input::GetBackDown()) return;
    // One press undoes one step: an open popup is closed first, and the shop itself only when no
    // popup is up.
    if (IsNotEnoughShown())
        CloseNotEnough();
    else if (IsGachaConfirmShown())
        CloseGacha();
    else if (IsBuyConfirmShown())
        CloseBuyChar();
    else
        OnButtonClose();
}

// ---- lookups -----------------------------------------------------------------------

const SettingOnlineData::SETTING_DATA& LayerCharSelect::Settings() const {
    // Without the settings object the shop works on default-constructed settings, so callers need
    // no null test.
    return settingOnlineData ? settingOnlineData->Current() : DefaultSettings();
}

CharList* LayerCharSelect::Chars() const {
    return SystemCore<CharList>();
}

int LayerCharSelect::Points() const {
    // Without point data the player counts as having 0 points, so anything with a positive price
    // is refused.
    return pointData ? pointData->current_point : 0;
}

bool LayerCharSelect::IsBuyConfirmShown() const {
    return buyConfirmPopup && buyConfirmPopup->ActiveSelf();
}
bool LayerCharSelect::IsGachaConfirmShown() const {
    return gachaConfirmPopup && gachaConfirmPopup->ActiveSelf();
}
bool LayerCharSelect::IsNotEnoughShown() const {
    return notEnoughPtPopup && notEnoughPtPopup->ActiveSelf();
}

void LayerCharSelect::SetNodeShown(const std::string& name, bool show) {
    if (engine::Node* n = FindNamedPart(GetNode(), name)) n->SetActive(show);
}

void LayerCharSelect::SetText(const std::string& name, const std::string& text) {
    if (auto* t = FindNamedPart<engine::Text>(GetNode(), name)) t->text = text;
}

void LayerCharSelect::SetClickable(const std::string& name, bool clickable) {
    if (auto* b = FindNamedPart<engine::Button>(GetNode(), name)) b->interactable = clickable;
}

// ---- tabs --------------------------------------------------------------------------

void LayerCharSelect::OnButtonClose() {
    callback_close();
}

void LayerCharSelect::OnButtonNormal() {
    InitItem(true);
}

void LayerCharSelect::OnButtonSpecial() {
    InitItem(false);
}

void LayerCharSelect::InitItem(bool forNormal) {
    EnsureParts();
    if (engine::Node* grid = GetNode()->Find(std::string(kBody) + "/Characters")) {
        // Empties the grid from the last tile down. Detaching each tile is what lowers the child
        // count, so the loop ends and the new tiles do not share the grid with old ones.
        while (grid->ChildCount() > 0) {
            engine::Node* tile = grid->GetChild(grid->ChildCount() - 1);
            tile->SetActive(false);
            engine::Destroy(tile);
            tile->SetParent(nullptr);
        }
    }
    if (gridLayoutGroup) gridLayoutGroup->cellSize = forNormal ? normalGridSize : specialGridSize;
    CharList* chars = Chars();
    // Read before the draw button and the tiles are decided, as both depend on what is owned.
    if (chars) chars->ReadUserCharList();
    const auto& settings = Settings();
    SetText("GachaPriceText", std::to_string(settings.gacha_price) + "pt");
    // Loaded before the points text is written at the end of this method.
    if (pointData) pointData->LoadCurrent();
    // The draw button belongs to the special tab only, and shows there only while ShopOffers still
    // offers a draw.
    SetNodeShown("ButtonGacha", !forNormal && chars && ShopOffers::DrawOffered(settings, *chars));
    isNormalMode = forNormal;

    if (forNormal) {
        for (const auto& entry : settings.normal) {
            const CharList::CHAR_INFO* info = chars ? chars->FindCharInfo(entry.uniq_key) : nullptr;
            // An entry without a known character is logged and skipped, so one bad entry in the
            // settings does not cost the tab its other tiles.
            if (!info) {
                engine::Log::Warning("Shop: the skin '" + entry.uniq_key +
                                     "' on sale is not in the character list");
                continue;
            }
            CreateItem(*info, true, entry.price);
        }
    } else {
        for (const auto& entry : settings.gacha) {
            const CharList::CHAR_INFO* info = chars ? chars->FindCharInfo(entry.uniq_key) : nullptr;
            if (!info) {
                engine::Log::Warning("Shop: the draw's skin '" + entry.uniq_key +
                                     "' is not in the character list");
                continue;
            }
            CreateItem(*info, false, 0);
        }
    }
    if (engine::Text* text = pointText.Get(GetNode())) text->text = std::to_string(Points());
    // The button of the open tab is disabled and the other enabled: with forNormal true, only
    // ButtonSpecial can be pressed.
    SetClickable("ButtonNormal", !forNormal);
    SetClickable("ButtonSpecial", forNormal);
}

void LayerCharSelect::CreateItem(const CharList::CHAR_INFO& info, bool forNormal, int price) {
    engine::Node* grid = GetNode()->Find(std::string(kBody) + "/Characters");
    engine::Node* source = GetNode()->Find(std::string(kBody) + "/Characters_Src/CharSelectItem");
    if (!grid || !source) return;
    engine::Node* tile = engine::Instantiate(*source, grid);
    // Switched on explicitly, so the template itself may stay hidden.
    tile->SetActive(true);
    auto* item = tile->GetComponent<CharSelectItem>();
    if (!item) return;

    // The character's picture, and for the locked face its "Silhouette" (the
    // picture itself when there is none).
    engine::Node* sprites = GetNode()->Find(std::string(kBody) + "/SpriteSrc");
    // Looked up by char_name alone, so skins that share a char_name also share a picture.
    engine::Node* picture = sprites ? sprites->FindChild(info.char_name) : nullptr;
    engine::Node* shape = picture ? picture->FindChild("Silhouette") : nullptr;
    auto* pictureImage = picture ? picture->GetComponent<engine::Image>() : nullptr;
    auto* shapeImage = shape ? shape->GetComponent<engine::Image>() : pictureImage;
    // A part whose source image is missing keeps the sprite it had in the template.
    for (auto [part, src] : {std::pair{"Image_char", pictureImage}, {"Image_nochar", shapeImage}})
        if (engine::Node* n = tile->Find(std::string("CharSelectButton/Size/") + part))
            if (auto* image = n->GetComponent<engine::Image>(); image && src)
                image->sprite = src->sprite;

    // Press hands this copy to the callback, so the tile needs no link back to the settings entry.
    item->info = info;
    CharList* chars = Chars();
    // Ownership is tested before the tab, so an owned skin can be worn from either one and never
    // shows a price.
    const bool owned = chars && chars->CheckUserChar(info.uniq_key);
    if (owned) {
        item->SetViewFace(CharSelectItem::FaceView::Show);
        item->SetEnablePrice(false, 0);
        item->SetViewSelect(chars->GetCurrent() == info.uniq_key);
        item->callback = [this](const CharList::CHAR_INFO& i) { OnSelectCallback(i); };
    } else if (forNormal) {
        item->SetViewFace(CharSelectItem::FaceView::HalfHide);
        item->SetEnablePrice(true, price);
        item->SetViewSelect(false);
        item->callback = [this](const CharList::CHAR_INFO& i) { OnSelectCallbackLock(i); };
    } else {
        // Only a draw gives these: the tile takes no touch at all.
        item->SetViewFace(CharSelectItem::FaceView::Hide);
        item->SetEnablePrice(false, 0);
        item->SetViewSelect(false);
        item->button_enable = false;
    }
}

// ---- wearing and buying ------------------------------------------------------------------

void LayerCharSelect::OnSelectCallback(const CharList::CHAR_INFO& info) {
    // The change is made before callback_close, so whoever handles the closing already finds the
    // new skin current.
    if (CharList* chars = Chars()) chars->ChangeCurrent(info.uniq_key);
    callback_close();
}

void LayerCharSelect::OnSelectCallbackLock(const CharList::CHAR_INFO& info) {
    // The tile carries no price of its own, so the entry is looked up again by key. A skin that is
    // no longer on sale opens nothing.
    for (const auto& entry : Settings().normal) {
        if (entry.uniq_key != info.uniq_key) continue;
        OpenBuyChar(entry);
        return;
    }
}

void LayerCharSelect::OpenBuyChar(const SettingOnlineData::NORMAL& entry) {
    EnsureParts();
    // Exactly enough is enough: with a price of 300, 300 points open the confirm popup and 299 the
    // one for too few points.
    if (Points() < entry.price) {
        if (notEnoughPtPopup) notEnoughPtPopup->SetActive(true);
        return;
    }
    // Kept for BuyChar, which runs from the popup's button and is told nothing about the tile.
    currentBuy = entry;
    SetClickable("ButtonBuyChar", true);
    SetText("BuyConfirmText-JP", Fill(jpBuyConfirm, entry.price));
    SetText("BuyConfirmText-EN", Fill(enBuyConfirm, entry.price));
    if (buyConfirmPopup) buyConfirmPopup->SetActive(true);
}

void LayerCharSelect::BuyChar() {
    CharList* chars = Chars();
    // Everything is tested again at the press, since points and ownership may differ from when the
    // popup opened. After a purchase CloseBuyChar has cleared currentBuy, so a second press stops
    // here and cannot charge twice.
    const bool payable = currentBuy && chars && !chars->CheckUserChar(currentBuy->uniq_key) &&
                         Points() >= currentBuy->price;
    if (!payable) {
        CloseBuyChar();
        return;
    }
    // Copied, because CloseBuyChar resets currentBuy while the key is still needed for the
    // callback.
    const SettingOnlineData::NORMAL bought = *currentBuy;
    // Saved as owned first: a skin that could not be saved costs nothing.
    if (!GrantSkin(*chars, bought.uniq_key)) {
        CloseBuyChar();
        return;
    }
    if (pointData) pointData->SubPoint(bought.price);
    CloseBuyChar();
    // Rebuilt after the grant and the payment, so the bought skin's tile turns into one that can
    // be worn. The callback comes last, when the shop is up to date again.
    InitItem(true);
    callback_normal_get(bought.uniq_key);
}

void LayerCharSelect::OpenGacha() {
    EnsureParts();
    const int price = Settings().gacha_price;
    // The same rule as for a purchase: points equal to the price are enough, and with fewer the
    // confirm popup stays closed.
    if (Points() < price) {
        if (notEnoughPtPopup) notEnoughPtPopup->SetActive(true);
        return;
    }
    SetClickable("ButtonExecGacha", true);
    SetText("GachaConfirmText-JP", Fill(jpGachaConfirm, price));
    SetText("GachaConfirmText-EN", Fill(enGachaConfirm, price));
    if (gachaConfirmPopup) gachaConfirmPopup->SetActive(true);
}

void LayerCharSelect::ExecGacha() {
    // Tested again, as the popup may have been open for a while. Nothing is drawn and no points
    // are taken in this method; a press that can no longer be paid just closes the popup.
    const bool payable = Points() >= Settings().gacha_price;
    CloseGacha();
    if (payable) callback_gacha();
}

void LayerCharSelect::CloseBuyChar() {
    // Closing also forgets the chosen entry, so BuyChar can do nothing until OpenBuyChar sets a
    // new one.
    currentBuy.reset();
    if (buyConfirmPopup) buyConfirmPopup->SetActive(false);
}

void LayerCharSelect::CloseGacha() {
    if (gachaConfirmPopup) gachaConfirmPopup->SetActive(false);
}

void LayerCharSelect::CloseNotEnough() {
    if (notEnoughPtPopup) notEnoughPtPopup->SetActive(false);
}

}  // namespace game
