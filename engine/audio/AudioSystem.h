#pragma once
// AudioSystem: the scene service that moves every audio source of its scene
// on by one frame, once per frame, before Update (so a clip started in one
// frame's Update has sounded for the next frame's delta when that frame's
// components look at it), and hands the mixed block to the mixer.
// Sources register themselves when first enabled.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

namespace engine {

class AudioSource;

class AudioSystem final : public SceneService {
  public:
    explicit AudioSystem(Scene& scene);

    void Register(AudioSource* source);
    void PreUpdate() override;

    // Advances every live source by `seconds` and mixes them (PreUpdate does
    // this with the unscaled time since its last step).
    void Step(double seconds);

  private:
    std::vector<Handle<AudioSource>> sources_;
    // Unscaled time of the last step: frame deltas are taken from the double
    // clock, so positions don't drift from float rounding.
    double lastTime_ = -1;
};

}  // namespace engine
