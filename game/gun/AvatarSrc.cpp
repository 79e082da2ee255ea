// Interface stand-in: the real code comes with the gun.
#include "game/gun/AvatarSrc.h"

namespace game {

engine::Node* AvatarSrc::CloneChar(const std::string&, int, const std::string& char_name,
                                   engine::Node* clone_root) {
    return clone_root ? clone_root->CreateChild(char_name) : nullptr;
}

}  // namespace game
