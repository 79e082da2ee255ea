/*
 * Plays effects by a linear search through the effect list, setting the shared source's volume
 * before each one-shot. The mute flag lives beside the source, so either may come first.
 */
#include "game/sound/SoundSEBase.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace game {

void SoundSEBase::OnEnable() {
    if (sourceAdded_) return;
    sourceAdded_ = true;
    seSource = AddComponent<engine::AudioSource>();
    // A mute asked for before the source existed was kept in muted_ and reaches the source here.
    seSource->SetMute(muted_);
    Init();
}

void SoundSEBase::PlaySE(const std::string& se_name) {
    for (const SeInfo& info : se_list) {
        if (info.name != se_name) continue;
        if (engine::AudioSource* source = seSource.Get()) {
            source->SetVolume(info.vol);
            source->PlayOneShot(info.clip);
        }
        return;
    }
    engine::Log::Warning("================ SE NOT FOUND [" + se_name + "]");
}

void SoundSEBase::SetMuted(bool muted) {
    muted_ = muted;
    if (engine::AudioSource* source = seSource.Get()) source->SetMute(muted);
}

void SoundSEBase::StopSE() {
    if (engine::AudioSource* source = seSource.Get(); source && source->IsPlaying()) source->Stop();
}

}  // namespace game
