/*
 * Turns presses on the title screen into command strings for one callback and lets its owner
 * switch parts of the screen on and off. Init wires the buttons, and Step refreshes the points and
 * reads the back key. No press changes the layout here: the popup and the prompt wait for whoever
 * handles the command.
 */
#include "game/ui/TitleUI.h"

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/PointData.h"
#include "game/frame/GlobalObject.h"
#include "game/sound/SoundBGM.h"
#include "game/sound/SoundManager.h"
#include "game/ui/LayerGameEnd.h"

namespace game {
namespace {

constexpr const char* kTapStartPath = "Canvas/Size/TapStart";
constexpr const char* kPopupResetPath = "Canvas/Size/PopupReset";
constexpr const char* kBlackScreenPath = "Canvas/BlackScreen";

}  // namespace

void TitleUI::Init() {
    AddButtonCallback("ButtonCharSelect", [this] { OnButtonCharSelect(); });
    AddButtonCallback("ButtonTapStart", [this] { OnButtonTapStart(); });
    AddButtonCallback("ButtonPoint", [this] { OnButtonPoint(); });
    AddButtonCallback("ButtonReset", [this] { OnButtonReset(); });
    AddButtonCallback("ButtonResetYes", [this] { OnButtonResetYes(); });
    AddButtonCallback("ButtonResetNo", [this] { OnButtonResetNo(); });
    pointData = GlobalObject::Find<PointData>("SystemCore");
    pointText = GetText("PointPtText");
    ButtonCharSelect(true);
    TapStart(true);
}

void TitleUI::Step() {
    if (pointText && pointData) pointText->text = std::to_string(pointData->current_point);
    // Back is ignored while the game-end layer is up. Otherwise it answers No to an open reset
    // popup, sound included, and asks for the end of the game when no popup is open.
    if (!engine::Input::GetBackDown()) return;
    auto* gameEnd = GlobalObject::Find<LayerGameEnd>("LayerGameEnd");
    if (gameEnd && gameEnd->IsShowing()) return;
    if (IsPopupResetShown())
        OnButtonResetNo();
    else
        Send("EndGame");
}

void TitleUI::SetShown(const char* path, bool show) {
    // A path that isn't found is skipped without a message.
    if (engine::Node* n = GetNode()->Find(path)) n->SetActive(show);
}

void TitleUI::ButtonCharSelect(bool show) {
    if (engine::Button* b = GetButton("ButtonCharSelect")) b->GetNode()->SetActive(show);
}
void TitleUI::TapStart(bool show) {
    SetShown(kTapStartPath, show);
}
void TitleUI::PopupReset(bool show) {
    SetShown(kPopupResetPath, show);
}
void TitleUI::BlackScreen(bool show) {
    SetShown(kBlackScreenPath, show);
}

bool TitleUI::IsPopupResetShown() const {
    engine::Node* popup = GetNode()->Find(kPopupResetPath);
    // ActiveSelf reads the popup's own flag, so a hidden parent doesn't make it count as closed.
    return popup && popup->ActiveSelf();
}

void TitleUI::StopBGM() {
    auto* sound = GlobalObject::Find<SoundManager>("SystemCore");
    if (!sound || !sound->soundBGM) return;
    sound->soundBGM->bgm_vol_timer = 1.0f;
    sound->soundBGM->fade_out_duration = 1.0f;
    sound->soundBGM->bgm_state = BgmState::FadeOut;
}

void TitleUI::PlaySE() {
    if (auto* sound = GlobalObject::Find<SoundManager>("SystemCore")) sound->PlaySE("se_key");
}

void TitleUI::Send(const std::string& cmd) {
    // The callback may be emptied; the command is then dropped.
    if (callback) callback(cmd);
}

void TitleUI::OnButtonCharSelect() {
    PlaySE();
    Send("CharSelect");
}
void TitleUI::OnButtonTapStart() {
    StopBGM();
    PlaySE();
    Send("TapStart");
}
void TitleUI::OnButtonPoint() {
    PlaySE();
    // Same command as the skin button, so the title layer can't tell the two apart.
    Send("CharSelect");
}
void TitleUI::OnButtonReset() {
    PlaySE();
    Send("Reset");
}
void TitleUI::OnButtonResetYes() {
    PlaySE();
    Send("Reset Yes");
}
void TitleUI::OnButtonResetNo() {
    PlaySE();
    Send("Reset No");
}

}  // namespace game
