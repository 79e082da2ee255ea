#pragma once
// SplashEffTransformUpdater: keeps the water-splash effect at the muzzle,
// `distance` along the shot and pulled towards the camera by `offset`,
// turned to point along the shot. The stage writes `v0` and
// `startPointTransform` (the avatar's ShootCenter) and switches the effect on
// exactly while drops are being emitted.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class SplashEffTransformUpdater : public engine::Component {
  public:
    engine::Handle<engine::Node> effTransform;
    float distance = 1.53f;
    glm::vec3 v0{0.0f};
    engine::Handle<engine::Node> startPointTransform;
    glm::vec3 offset{0.0f, 0.0f, -2.0f};

    // Shows or hides the effect node; writes its active flag only on a change.
    void SetActiveEffect(bool effectEnable);
    void Update() override;
};

}  // namespace game
