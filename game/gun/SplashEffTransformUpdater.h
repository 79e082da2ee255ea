#pragma once
// Interface stand-in: the real header comes with the gun code.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class SplashEffTransformUpdater : public engine::Component {
  public:
    void SetActiveEffect(bool effectEnable);
    glm::vec3 v0{0.0f};
    engine::Handle<engine::Node> startPointTransform;
    bool effectActive = false;
};

}  // namespace game
