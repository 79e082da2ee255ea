#pragma once
// SoundSEBase: an effect player. It owns one audio source (added to its node
// when first enabled) and plays the effects of its list by name, each one over
// whatever the source already plays.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/sound/SeInfo.h"

namespace game {

class SoundSEBase : public engine::Component {
  public:
    // The first entry named se_name, at its volume. An unknown name logs
    // "================ SE NOT FOUND [se_name]" and plays nothing.
    void PlaySE(const std::string& se_name);
    // Stops the source if it is playing.
    void StopSE();
    // Effects switched off: requests still play, unheard (see AudioSource's
    // mute), so the volumes and the player's timing stay as they are.
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

    void OnEnable() override;
    void Update() override { Step(); }

    // Set on the node in the scene.
    std::vector<SeInfo> se_list;
    engine::Handle<engine::AudioSource> seSource;

  protected:
    // Once, right after the source is added.
    virtual void Init() {}
    // Every frame.
    virtual void Step() {}

  private:
    bool sourceAdded_ = false;
    bool muted_ = false;
};

}  // namespace game
