#pragma once
// Interface stand-in: the real header comes with the gun code.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class PlayerCharMotion : public engine::Component {
  public:
    void Init();
    void SetBoolDirect(const std::string& k, bool b);
    engine::Node* ShootCenter() const { return shootCenter.Get(); }

    glm::vec3 v0{0.0f};
    bool aiming = false;
    engine::Handle<engine::Node> WeaponOriginal;
    engine::Handle<engine::Node> shootCenter;
};

}  // namespace game
