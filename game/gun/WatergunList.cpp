// Interface stand-in: the real code comes with the gun.
#include "game/gun/WatergunList.h"

namespace game {

void WatergunList::SetValue(int, int, int, int) {}

}  // namespace game
