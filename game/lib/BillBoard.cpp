/*
 * Aims the node by the main camera's direction alone.
 */
#include "game/lib/BillBoard.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace game {

void BillBoard::Update() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Node* node = GetNode();
    const engine::Node* eye = camera->GetNode();
    // The camera's position plays no part, so billboards across the view stay parallel; its up
    // vector makes them roll with it.
    node->LookAt(node->Position() - eye->Forward(), eye->Up());
}

}  // namespace game
