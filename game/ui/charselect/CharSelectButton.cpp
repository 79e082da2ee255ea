/*
 * Turns the points text on a shop button into an animator state and a badge. While autoAnimation
 * is on, Update compares the text with the last one seen, and only a new number makes Check reread
 * the owned skins and ask ShopOffers again. OnEnable forgets the last text, so the same number is
 * judged anew.
 */
#include "game/ui/charselect/CharSelectButton.h"

#include <charconv>

#include "engine/core/Node.h"
#include "game/frame/GlobalObject.h"
#include "game/ui/charselect/ShopOffers.h"

namespace game {
namespace {

// Accepts the whole text or nothing: "120" gives 120, while "120pt" and "" return false. Use out
// only when the result is true.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

void CharSelectButton::Setup() {
    inited = true;
    engine::Node* node = GetNode();
    root = node->FindChild("Size");
    rootAnimator = node->GetComponent<engine::Animator>();
    if (engine::Node* size = root.Get()) {
        if (engine::Node* text = size->Find("Point/PointPtText"))
            ptText = text->GetComponent<engine::Text>();
        badge = size->FindChild("Badge");
    }
    settingOnlineData = SystemCore<SettingOnlineData>();
    charList = SystemCore<CharList>();
}

void CharSelectButton::OnEnable() {
    if (!inited) Setup();
    // The button comes back after the shop or a stage, where skins may have
    // been had for the same points: decide afresh from the owned list.
    lastPtStr.clear();
    if (autoAnimation) Check(true);
}

void CharSelectButton::Update() {
    if (autoAnimation) Check(false);
}

void CharSelectButton::Check(bool force) {
    bool changed = false;
    // The text is remembered only once the settings are ready, so a number written earlier is
    // still judged later.
    if (settingOnlineData && settingOnlineData->IsReady() && ptText && ptText->text != lastPtStr) {
        lastPtStr = ptText->text;
        int parsed = 0;
        if (ParseInt(lastPtStr, parsed)) {
            lastPt = parsed;
            changed = true;
        }
    }
    if (changed) {
        bool canBuy = false;
        if (CharList* chars = charList.Get()) {
            chars->ReadUserCharList();
            canBuy = ShopOffers::CanBuySomething(settingOnlineData->Current(), *chars, lastPt);
        }
        lastState = canBuy ? canBuyStateHash : idleStateHash;
    } else if (!force) {
        return;
    }
    // -1 means nothing has been decided yet; a forced check without a readable number then falls
    // back to idle.
    if (lastState == -1) lastState = idleStateHash;
    if (rootAnimator) rootAnimator->Play(lastState, 0, 0.0f);
    if (badge) badge->SetActive(lastState != idleStateHash);
}

}  // namespace game
