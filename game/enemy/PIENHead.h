#pragma once
// PIENHead: the crying head on a speech balloon. Forced to look
// (b_fource_look) it turns to the main camera every frame, so the face is
// always shown square to the player; let go, it goes back to the rotation it
// had when first enabled, once.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace game {

class PIENHead : public engine::Component {
  public:
    void OnEnable() override;
    void Update() override;

    glm::quat def_rot{1, 0, 0, 0};
    bool b_save_rot = false;
    bool b_fource_look = false;

  private:
    bool saved_ = false;
};

}  // namespace game
