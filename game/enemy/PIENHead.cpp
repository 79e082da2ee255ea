/*
 * Turns the node toward the main camera while b_fource_look is set, and puts its first saved
 * rotation back once afterwards.
 */
#include "game/enemy/PIENHead.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace game {

void PIENHead::OnEnable() {
    // Saved only once, so enabling again mid-look can't store a turned head as the rest pose.
    if (saved_) return;
    def_rot = GetNode()->LocalRotation();
    saved_ = true;
}

void PIENHead::Update() {
    if (b_fource_look) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            GetNode()->LookAt(camera->GetNode()->Position());
            b_save_rot = true;
        }
    } else if (b_save_rot) {
        GetNode()->SetLocalRotation(def_rot);
        b_save_rot = false;
    }
}

}  // namespace game
