#include "game/sound/SoundManager.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/sound/SoundBGM.h"
#include "game/sound/SoundSE.h"
#include "game/sound/SoundSEBullet.h"
#include "game/sound/SoundSEFoot.h"

namespace game {

void SoundManager::OnEnable() {
    FindPlayers();
    ApplySwitches();
}

void SoundManager::SetMusicOn(bool on) {
    musicOn_ = on;
    ApplySwitches();
}

void SoundManager::SetEffectsOn(bool on) {
    effectsOn_ = on;
    ApplySwitches();
}

void SoundManager::ApplySwitches() {
    if (!GetNode()) return;
    FindPlayers();
    if (soundBGM) soundBGM->SetMuted(!musicOn_);
    if (soundSE) soundSE->SetMuted(!effectsOn_);
    if (soundSEFoot) soundSEFoot->SetMuted(!effectsOn_);
    if (soundSEBullet) soundSEBullet->SetMuted(!effectsOn_);
}

// The players are found when the manager is first enabled. A node built in
// code may add them after the manager, so a missing one is looked up again
// when it is needed.
void SoundManager::FindPlayers() {
    if (!soundBGM) soundBGM = GetComponent<SoundBGM>();
    if (!soundSE) soundSE = GetComponent<SoundSE>();
    if (!soundSEFoot) soundSEFoot = GetComponent<SoundSEFoot>();
    if (!soundSEBullet) soundSEBullet = GetComponent<SoundSEBullet>();
}

// The player, found again if it came after the manager; it takes the
// switches then, so one added late is gated like the rest.
template <class T>
static T* Player(engine::Handle<T>& handle, SoundManager& manager, bool on) {
    if (!handle && manager.GetNode()) {
        handle = manager.GetComponent<T>();
        if (handle) handle->SetMuted(!on);
    }
    return handle.Get();
}

void SoundManager::PlaySE(const std::string& se_name) {
    // Once per frame per name: the request plays only if the game time is
    // strictly later than when the name last played. Inside a physics step the
    // game time is the step's, which moves within a frame, so the frame number
    // is compared as well.
    auto [it, added] = seplayed_time_map.try_emplace(se_name, 0.0);
    const double now = engine::Time::GameTime();
    const int frame = engine::Time::FrameCount();
    auto last = seplayed_frame_map_.find(se_name);
    if (!(now > it->second)) return;
    if (last != seplayed_frame_map_.end() && last->second == frame) return;
    if (SoundSE* player = Player(soundSE, *this, effectsOn_)) player->PlaySE(se_name);
    it->second = now;
    seplayed_frame_map_[se_name] = frame;
    (void)added;
}

void SoundManager::PlaySE2(const std::string& se_name) {
    if (SoundSEFoot* player = Player(soundSEFoot, *this, effectsOn_)) player->PlaySE(se_name);
}

void SoundManager::PlaySEBullet(const std::string& se_name) {
    if (SoundSEBullet* player = Player(soundSEBullet, *this, effectsOn_)) player->PlaySE(se_name);
}

void SoundManager::PlayFootSE() {
    if (SoundSEFoot* player = Player(soundSEFoot, *this, effectsOn_)) player->PlayFoot();
}

void SoundManager::StopAllSE() {
    if (SoundSE* player = Player(soundSE, *this, effectsOn_)) player->StopSE();
    if (SoundSEFoot* player = Player(soundSEFoot, *this, effectsOn_)) player->StopSE();
    if (SoundSEBullet* player = Player(soundSEBullet, *this, effectsOn_)) player->StopSE();
}

void SoundManager::ChangeBGM(const std::string& bgm_name) {
    if (SoundBGM* player = Player(soundBGM, *this, musicOn_)) player->ChangeBGMClip(bgm_name, -1);
}

void SoundManager::PlayBgm() {
    if (SoundBGM* player = Player(soundBGM, *this, musicOn_)) player->PlayBgm();
}

void SoundManager::StopBgm(float duration) {
    if (SoundBGM* player = Player(soundBGM, *this, musicOn_)) player->StopBgm(duration);
}

void SoundManager::ResetBGM() {
    if (SoundBGM* player = Player(soundBGM, *this, musicOn_)) player->ResetBGM();
}

}  // namespace game
