#pragma once
// AnimSoundEvent: lets animation clips play sound. Animation events reach it
// as messages sent to its node:
//   "PlaySE"   (string name)  -> the manager's PlaySE(name)
//   "PlayBgm"  (string name)  -> ChangeBGM(name), then PlayBgm()
//   "StopBgm"                 -> StopBgm over 1 second
//   "ResetBgm"                -> ResetBGM()
// Each finds the SoundManager on the "SystemCore" node and does nothing when
// the node or the manager is missing. SoundBank::Install puts one on
// "SystemCore" too, for the layers below sound (the screens' key click). A name argument that isn't
// text counts as "" (the main music; no such effect).
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class SoundManager;

class AnimSoundEvent : public engine::Component {
  public:
    void PlaySE(const std::string& se_name);
    void PlayBgm(const std::string& bgm_name);
    void StopBgm();
    void ResetBgm();

    bool ReceiveMessage(std::string_view name, const engine::MessageArg& arg) override;

  private:
    static SoundManager* Manager();
};

}  // namespace game
