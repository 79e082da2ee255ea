// Interface stand-in: the real code comes with the gun.
#include "game/gun/PlayerCharMotion.h"

namespace game {

void PlayerCharMotion::Init() {}
void PlayerCharMotion::SetBoolDirect(const std::string&, bool) {}

}  // namespace game
