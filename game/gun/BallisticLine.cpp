// Interface stand-in: the real code comes with the gun.
#include "game/gun/BallisticLine.h"

namespace game {

void BallisticLine::UpdateLine(BulletShooter&) {}
void BallisticLine::SetVisible(bool visible) {
    isShowLine = visible;
}

}  // namespace game
