/*
 * Runs one skin reveal from an emptied studio to the player's choice. InitStudio comes first,
 * because it clears the model and the flags that GetCharRandam or GetCharOnlyAnim then fill in.
 * The state machine picks up the placed model, makes it dance and later shows the buttons that fit
 * the outcome. onlyAnimMode decides which callback the exits run, while a rewarded retry goes to
 * retry_callback instead.
 */
#include "game/ui/charselect/LayerCharGet.h"

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/CharList.h"
#include "game/data/SettingOnlineData.h"
#include "game/frame/GlobalObject.h"
#include "game/frame/InputBlocker.h"
#include "game/frame/NodeChecker.h"
#include "game/sound/SoundManager.h"
#include "game/ui/charselect/NamedPart.h"
#include "game/ui/charselect/ShopOffers.h"
#include "game/ui/charselect/SkinGrant.h"

namespace game {
namespace {

constexpr const char* kCharPos = "Studio/CharPos";
constexpr const char* kRoot = "Studio/CharPos/Root";
constexpr const char* kDmy = "Studio/CharPos/Dmy";
constexpr const char* kButtons[] = {"ButtonChangeNow", "ButtonNext", "ButtonRetry",
                                    "ButtonNoRetryNext"};
// Ticks of WAIT, at an assumed 60 a second.
constexpr int kFadeMusicTick = 1;
constexpr int kDiscoverTick = 10;
constexpr int kButtonsTick = 180;

}  // namespace

void LayerCharGet::EnsureActions() {
    // Both Init and InitStudio call this, so the screen can be prepared before its Init has run;
    // the flag makes the second call do nothing.
    if (actionsSet_) return;
    actionsSet_ = true;
    simpleStateMachine.SetAction(int(STATE::INIT), [this] { Update_INIT(); });
    simpleStateMachine.SetAction(int(STATE::WAIT), [this] { Update_WAIT(); });
    simpleStateMachine.SetAction(int(STATE::END), [] {});
}

void LayerCharGet::Init() {
    EnsureActions();
    AddButtonCallback("ButtonChangeNow", [this] { OnButtonChangeNow(); });
    AddButtonCallback("ButtonNext", [this] { OnButtonNext(); });
    // Shares its handler with ButtonNext: ShowButtons shows exactly one of the two, and both
    // simply leave the screen.
    AddButtonCallback("ButtonNoRetryNext", [this] { OnButtonNext(); });
    AddButtonCallback("ButtonRetry", [this] { OnButtonRetry(); });
}

void LayerCharGet::Step() {
    simpleStateMachine.Run();
    // Advanced before the back key test, whose early return would otherwise skip the requester on
    // every frame without a key press.
    adRequester.Update();
    if (!engine::Input::GetBackDown()) return;
    auto* blocker = GlobalObject::Find<InputBlocker>("InputBlocker");
    // OnButtonRetry holds this block while its ad is pending, so the back key cannot run the exit
    // callback before the ad has answered.
    if (blocker && blocker->IsBlock()) return;
    OnButtonNext();
}

// ---- parts ---------------------------------------------------------------------------

void LayerCharGet::SetShown(const std::string& path, bool show) {
    if (engine::Node* n = GetNode()->Find(path)) n->SetActive(show);
}

void LayerCharGet::SetButtonShown(const char* name, bool show) {
    if (engine::Node* n = FindNamedPart(GetNode(), name)) n->SetActive(show);
}

void LayerCharGet::SetButtonsClickable(bool clickable) {
    for (const char* name : kButtons)
        if (auto* b = FindNamedPart<engine::Button>(GetNode(), name)) b->interactable = clickable;
}

// ---- preparing a reveal ----------------------------------------------------------------

void LayerCharGet::InitStudio() {
    EnsureActions();
    if (engine::Node* root = GetNode()->Find(kRoot)) {
        // Works from the last child down. Detaching the node is what lowers the child count, so
        // the loop ends and Update_INIT cannot pick up an old model.
        while (root->ChildCount() > 0) {
            engine::Node* old = root->GetChild(root->ChildCount() - 1);
            old->SetActive(false);
            engine::Destroy(old);
            old->SetParent(nullptr);
        }
    }
    char_model = nullptr;
    SetShown(kCharPos, true);
    SetShown(kDmy, false);
    SetShown(kRoot, false);
    // Covers the studio until Update_INIT has the new model standing.
    SetShown("Canvas/BlackScreen", true);
    for (const char* part : {"Canvas/Size/GetMsg", "Canvas/Size/Next", "Canvas/Size/Duplicate"})
        SetShown(part, false);
    simpleStateMachine.SetState(int(STATE::INIT));
    b_duplicate = false;
    b_having_all = false;
    onlyAnimMode = false;
    uniq_key.clear();
}

// On failure Root stays empty and Update_INIT shows the stand-by model under Dmy instead, so
// callers may go on without testing the result.
bool LayerCharGet::PlaceModel(const std::string& key) {
    auto* chars = SystemCore<CharList>();
    const CharList::CHAR_INFO* info = chars ? chars->FindCharInfo(key) : nullptr;
    engine::Node* root = GetNode()->Find(kRoot);
    if (!info || !avatarSrc || !root) {
        engine::Log::Error("LayerCharGet: no model to show for the skin '" + key + "'");
        return false;
    }
    if (auto* name = FindNamedPart<engine::Text>(GetNode(), "CharNameText"))
        name->text = info->comment;
    return avatarSrc->CloneChar(info->cos_name, info->body_index, info->char_name, root) != nullptr;
}

bool LayerCharGet::GetCharRandam(int phase) {
    auto* chars = SystemCore<CharList>();
    auto* settings = SystemCore<SettingOnlineData>();
    if (!chars || !settings) return false;
    // Reads the owned list afresh, since the duplicate test below depends on it.
    chars->ReadUserCharList();
    const SettingOnlineData::GACHA* g = settings->RandomGacha(phase);
    if (!g) {
        engine::Log::Warning(
            "LayerCharGet: the draw has no skin of positive weight; nothing drawn");
        return false;
    }
    const std::string key = g->uniq_key;
    // Must be asked before GrantSkin, after which the drawn skin counts as owned and every draw
    // would look like a duplicate.
    const bool duplicate = chars->CheckUserChar(key);
    if (!GrantSkin(*chars, key)) return false;
    b_duplicate = duplicate;
    PlaceModel(key);
    onlyAnimMode = false;
    uniq_key = key;
    // Asked after the grant, so the draw that completes the set already counts.
    b_having_all = ShopOffers::HavingAllDrawSkins(settings->Current(), *chars);
    return true;
}

// Grants nothing. With b_duplicate false, ShowButtons offers the same buttons as for a newly drawn
// skin.
void LayerCharGet::GetCharOnlyAnim(const std::string& target_uniq_key) {
    b_duplicate = false;
    PlaceModel(target_uniq_key);
    uniq_key = target_uniq_key;
    onlyAnimMode = true;
}

// ---- the states ----------------------------------------------------------------------

void LayerCharGet::Update_INIT() {
    engine::Node* root = GetNode()->Find(kRoot);
    engine::Node* shown = root && root->ChildCount() > 0 ? root : GetNode()->Find(kDmy);
    if (shown) {
        char_model = shown->ChildCount() > 0 ? shown->GetChild(0) : nullptr;
        shown->SetActive(true);
    }
    SetShown("Canvas/Size/GetMsg", true);
    engine::Animator* animator = nullptr;
    // The visitor returns false once it has an animator, so that a later node does not replace it.
    NodeChecker::run(char_model.Get(), -1, [&](engine::Node* node, engine::Node*, int) {
        animator = node->GetComponent<engine::Animator>();
        return animator == nullptr;
    });
    if (animator) animator->SetBool("happy", true);
    // Uncovered last, when the model is active and its animation is set.
    SetShown("Canvas/BlackScreen", false);
    simpleStateMachine.SetState(int(STATE::WAIT));
}

void LayerCharGet::Update_WAIT() {
    // Each step tests for one exact count, so it happens once per reveal. Moving to END after the
    // buttons stops the sequence.
    const int c = simpleStateMachine.CurrentCounter();
    auto* sound = SystemCore<SoundManager>();
    if (c == kFadeMusicTick && sound) sound->StopBgm(1.0f);
    if (c == kDiscoverTick && sound) sound->PlaySE("discover");
    if (c == kButtonsTick) {
        ShowButtons();
        simpleStateMachine.SetState(int(STATE::END));
    }
}

// Three outcomes. A new skin shows ButtonChangeNow and ButtonNext; a duplicate with skins still to
// win shows ButtonRetry and ButtonNoRetryNext; a duplicate when everything is owned shows
// ButtonNext alone, as another draw could bring nothing new.
void LayerCharGet::ShowButtons() {
    SetShown("Canvas/Size/Next", true);
    SetShown("Canvas/Size/Duplicate", b_duplicate);
    SetButtonShown("ButtonChangeNow", !b_duplicate);
    SetButtonShown("ButtonNext", !b_duplicate || b_having_all);
    SetButtonShown("ButtonRetry", b_duplicate && !b_having_all);
    SetButtonShown("ButtonNoRetryNext", b_duplicate && !b_having_all);
}

// ---- the exits -------------------------------------------------------------------------

void LayerCharGet::Exit() {
    // Brings back the music that Update_WAIT stopped, before the callback takes over.
    if (auto* sound = SystemCore<SoundManager>()) sound->PlayBgm();
    if (onlyAnimMode)
        callback_onlyanim();
    else
        callback();
}

void LayerCharGet::OnButtonNext() {
    Exit();
}

void LayerCharGet::OnButtonChangeNow() {
    // An empty key means no skin was placed since InitStudio, so there is nothing to wear. The
    // change is made before Exit, whose callback hands control away.
    if (!uniq_key.empty())
        if (auto* chars = SystemCore<CharList>()) chars->ChangeCurrent(uniq_key);
    Exit();
}

void LayerCharGet::OnButtonRetry() {
    // Locked until the ad answers, so a second press can neither ask for another ad nor leave the
    // screen.
    SetButtonsClickable(false);
    auto* blocker = GlobalObject::Find<InputBlocker>("InputBlocker");
    if (blocker) blocker->SetBlock(true);
    // The answer comes later, when this screen may already be destroyed; the handle then gives
    // null where a captured this would dangle.
    engine::Handle<LayerCharGet> self(this);
    const bool asked = adRequester.Show(
        AppAsyncAdRequester::AD_TYPE::Reword,
        [self](AppAsyncAdRequester::SHOW_RESULT result, const std::string&, std::function<void()>) {
            LayerCharGet* screen = self.Get();
            if (!screen) return;
            screen->SetButtonsClickable(true);
            // Only a REWORD result leads to the free draw. With any other result the player just
            // gets the buttons back.
            if (result == AppAsyncAdRequester::SHOW_RESULT::REWORD) screen->retry_callback();
            if (auto* b = GlobalObject::Find<InputBlocker>("InputBlocker")) b->SetBlock(false);
        });
    // A request that was not accepted has to undo the lock here, or the screen would stay without
    // usable buttons.
    if (!asked) {
        SetButtonsClickable(true);
        if (blocker) blocker->SetBlock(false);
    }
}

}  // namespace game
