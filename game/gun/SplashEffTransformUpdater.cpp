// Interface stand-in: the real code comes with the gun.
#include "game/gun/SplashEffTransformUpdater.h"

namespace game {

void SplashEffTransformUpdater::SetActiveEffect(bool effectEnable) {
    effectActive = effectEnable;
}

}  // namespace game
