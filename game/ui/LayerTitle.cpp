/*
 * Drives the title screen through a state machine fed by TitleUI's text commands. ClearData puts
 * it in INIT, which moves on to WAIT_INPUT, where the buttons are switched on. From there a
 * command leads to END and the game, to character select, or to the reset popup. Update runs the
 * machine only when startup is set, so no state action happens before that.
 */
#include "game/ui/LayerTitle.h"

#include "engine/core/Node.h"
#include "game/ads/AppAdManager.h"
#include "game/data/CharList.h"
#include "game/data/GameData.h"
#include "game/data/PointData.h"
#include "game/frame/GlobalObject.h"
#include "game/sound/SoundManager.h"
#include "game/ui/LayerGameEnd.h"
#include "game/ui/TitleUI.h"

namespace game {

const char* LayerTitle::StateName(int state) {
    switch (STATE(state)) {
        case STATE::INIT:
            return "INIT";
        case STATE::WAIT:
            return "WAIT";
        case STATE::WAIT_INPUT:
            return "WAIT_INPUT";
        case STATE::END:
            return "END";
        case STATE::CHAR_SELECT:
            return "CHAR_SELECT";
        case STATE::RESET:
            return "RESET";
    }
    return "NONE";
}

void LayerTitle::OnEnable() {
    // The node is switched off and on again around character select, so the wiring is done only on
    // the first enable.
    if (wired_) return;
    wired_ = true;
    if (engine::Node* child = GetNode()->FindChild("TitleUI"))
        titleUI = child->GetComponent<TitleUI>();
    if (titleUI) titleUI->callback = [this](const std::string& cmd) { CallbackTitleUI(cmd); };
    // CHAR_SELECT and RESET get no action here: they wait for a callback to move the state on.
    stateMachine.SetAction(int(STATE::INIT), [this] { Update_INIT(); });
    stateMachine.SetAction(int(STATE::WAIT), [] {});
    stateMachine.SetAction(int(STATE::WAIT_INPUT), [this] { Update_WAIT_INPUT(); });
    stateMachine.SetAction(int(STATE::END), [this] { Update_END(); });
}

void LayerTitle::Update() {
    if (startup) stateMachine.Run();
}

void LayerTitle::ClearData() {
    // Looks titleUI up itself, so the first black screen doesn't depend on OnEnable having run;
    // INIT lifts it again.
    if (!cleared_) {
        cleared_ = true;
        if (engine::Node* child = GetNode()->FindChild("TitleUI"))
            titleUI = child->GetComponent<TitleUI>();
        if (titleUI) titleUI->BlackScreen(true);
    }
    stateMachine.SetState(int(STATE::INIT));
}

void LayerTitle::Update_INIT() {
    stateMachine.SetState(int(STATE::WAIT_INPUT));
    if (auto* sound = SystemCore<SoundManager>()) sound->PlayBgm();
    if (titleUI) {
        titleUI->ButtonCharSelect(false);
        titleUI->TapStart(false);
        titleUI->BlackScreen(false);
    }
}

void LayerTitle::Update_WAIT_INPUT() {
    // Acts only while the state's counter is 0, so the buttons and the banner aren't requested
    // again on later passes.
    if (stateMachine.CurrentCounter() != 0) return;
    if (titleUI) {
        titleUI->ButtonCharSelect(true);
        titleUI->TapStart(true);
    }
    if (auto* ads = SystemCore<AppAdManager>()) ads->ShowBannerAd();
}

void LayerTitle::Update_END() {
    if (startup) startup->StartGame();
}

void LayerTitle::OnCharSelectClosed() {
    stateMachine.SetState(int(STATE::WAIT_INPUT));
    GetNode()->SetActive(true);
    if (startup) startup->StartTitle();
}

void LayerTitle::CallbackTitleUI(const std::string& cmd) {
    // CharSelect and TapStart count only in WAIT_INPUT. The first tap leaves that state, so a
    // second one is ignored.
    const bool waiting = stateMachine.CurrentState() == int(STATE::WAIT_INPUT);
    if (cmd == "CharSelect") {
        if (!waiting) return;
        stateMachine.SetState(int(STATE::CHAR_SELECT));
        GetNode()->SetActive(false);
        // Set before Show, so the panel can't close without a handler in place.
        charSelectPipeline.OnClose = [this] { OnCharSelectClosed(); };
        charSelectPipeline.Show(true);
    } else if (cmd == "TapStart") {
        if (!waiting) return;
        if (auto* sound = SystemCore<SoundManager>()) sound->PlaySE("se_start");
        stateMachine.SetState(int(STATE::END));
    } else if (cmd == "EndGame") {
        if (auto* gameEnd = GlobalObject::Find<LayerGameEnd>("LayerGameEnd"))
            gameEnd->SetEnable(true);
    } else if (cmd == "Reset") {
        // Leaving WAIT_INPUT blocks TapStart and CharSelect while the popup is open; "Reset No"
        // returns to it.
        stateMachine.SetState(int(STATE::RESET));
        if (titleUI) titleUI->PopupReset(true);
    } else if (cmd == "Reset Yes") {
        // Each store is cleared in memory and then saved; saving first would write the old
        // progress back.
        if (auto* points = SystemCore<PointData>()) {
            points->ClearPoint();
            points->SavePoint();
        }
        if (auto* game = SystemCore<GameData>()) {
            game->current_stage = 0;
            game->SaveStage();
        }
        if (auto* chars = SystemCore<CharList>()) {
            chars->ClearUserData();
            chars->WriteUserCharList();
        }
        if (titleUI) titleUI->PopupReset(false);
        GetNode()->SetActive(false);
        if (startup) startup->StartTitle();
    } else if (cmd == "Reset No") {
        if (titleUI) titleUI->PopupReset(false);
        stateMachine.SetState(int(STATE::WAIT_INPUT));
    }
}

}  // namespace game
