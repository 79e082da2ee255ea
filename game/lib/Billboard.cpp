/*
 * Gives the node the main camera's world rotation outright, replacing whatever rotation it had.
 */
#include "game/lib/Billboard.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace game {

void Billboard::Update() {
    if (engine::Camera* camera = engine::Camera::Main())
        GetNode()->SetRotation(camera->GetNode()->Rotation());
}

}  // namespace game
