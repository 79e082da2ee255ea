/*
 * Reads the map's rectangle anew each frame and moves the strip, keeping its z.
 */
#include "game/stage/StageBackground.h"

namespace game {

void StageBackground::Update() {
    if (!mapManager || !bgFront) return;
    const Rect r = mapManager->stageRectOverlap();
    const glm::vec3 p = bgFront->Position();
    bgFront->SetPosition({r.center().x, r.yMin(), p.z});
}

}  // namespace game
