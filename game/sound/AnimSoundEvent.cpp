/*
 * Turns messages from animation clips into calls on the SoundManager. ReceiveMessage unpacks the
 * argument and picks a method by name; each method looks the manager up afresh, so no pointer is
 * kept between calls.
 */
#include "game/sound/AnimSoundEvent.h"

#include "game/frame/GlobalObject.h"
#include "game/sound/SoundManager.h"

namespace game {

SoundManager* AnimSoundEvent::Manager() {
    return GlobalObject::Find<SoundManager>("SystemCore");
}

void AnimSoundEvent::PlaySE(const std::string& se_name) {
    if (SoundManager* manager = Manager()) manager->PlaySE(se_name);
}

void AnimSoundEvent::PlayBgm(const std::string& bgm_name) {
    if (SoundManager* manager = Manager()) {
        // The piece is chosen before playback is asked for: a change of piece in SoundBGM resets
        // the player to Stop, which would cancel a start made earlier.
        manager->ChangeBGM(bgm_name);
        manager->PlayBgm();
    }
}

void AnimSoundEvent::StopBgm() {
    if (SoundManager* manager = Manager()) manager->StopBgm(1.0f);
}

void AnimSoundEvent::ResetBgm() {
    if (SoundManager* manager = Manager()) manager->ResetBGM();
}

bool AnimSoundEvent::ReceiveMessage(std::string_view name, const engine::MessageArg& arg) {
    const std::string* text = std::get_if<std::string>(&arg);
    const std::string argument = text ? *text : std::string();
    if (name == "PlaySE")
        PlaySE(argument);
    else if (name == "PlayBgm")
        PlayBgm(argument);
    else if (name == "StopBgm")
        StopBgm();
    else if (name == "ResetBgm")
        ResetBgm();
    else
        return false;
    // A known name counts as received even when no manager was found to act on it.
    return true;
}

}  // namespace game
