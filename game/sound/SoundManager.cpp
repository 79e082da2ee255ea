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

template <class T>
static T* Player(engine::Handle<T>& handle, SoundManager& manager) {
    if (!handle && manager.GetNode()) handle = manager.GetComponent<T>();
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
    if (SoundSE* player = Player(soundSE, *this)) player->PlaySE(se_name);
    it->second = now;
    seplayed_frame_map_[se_name] = frame;
    (void)added;
}

void SoundManager::PlaySE2(const std::string& se_name) {
    if (SoundSEFoot* player = Player(soundSEFoot, *this)) player->PlaySE(se_name);
}

void SoundManager::PlaySEBullet(const std::string& se_name) {
    if (SoundSEBullet* player = Player(soundSEBullet, *this)) player->PlaySE(se_name);
}

void SoundManager::PlayFootSE() {
    if (SoundSEFoot* player = Player(soundSEFoot, *this)) player->PlayFoot();
}

void SoundManager::StopAllSE() {
    if (SoundSE* player = Player(soundSE, *this)) player->StopSE();
    if (SoundSEFoot* player = Player(soundSEFoot, *this)) player->StopSE();
    if (SoundSEBullet* player = Player(soundSEBullet, *this)) player->StopSE();
}

void SoundManager::ChangeBGM(const std::string& bgm_name) {
    if (SoundBGM* player = Player(soundBGM, *this)) player->ChangeBGMClip(bgm_name, -1);
}

void SoundManager::PlayBgm() {
    if (SoundBGM* player = Player(soundBGM, *this)) player->PlayBgm();
}

void SoundManager::StopBgm(float duration) {
    if (SoundBGM* player = Player(soundBGM, *this)) player->StopBgm(duration);
}

void SoundManager::ResetBGM() {
    if (SoundBGM* player = Player(soundBGM, *this)) player->ResetBGM();
}

}  // namespace game
