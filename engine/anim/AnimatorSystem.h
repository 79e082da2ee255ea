#pragma once
// AnimatorSystem: the scene service that advances every live Animator once a
// frame, in its PostUpdate hook: after Update and the coroutines (so
// parameters set there count this frame) and before LateUpdate (so late code
// sees, and may override, this frame's pose). Animators register themselves
// while enabled; they are advanced in the order they were enabled.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

namespace engine {

class Animator;

class AnimatorSystem final : public SceneService {
  public:
    explicit AnimatorSystem(Scene& scene) : scene_(scene) {}

    void Register(Animator* animator);
    void Unregister(Animator* animator);
    // Animators registered right now (live ones; dead ones are pruned each frame).
    int Count() const { return int(animators_.size()); }
    Scene& GetScene() const { return scene_; }

    void PostUpdate() override;

  private:
    Scene& scene_;
    std::vector<Handle<Animator>> animators_;
};

}  // namespace engine
