#pragma once
// Interface stand-in: the real header comes with the gun code.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace game {

class AvatarSrc : public engine::Component {
  public:
    engine::Node* CloneChar(const std::string& cos_type, int body_idx, const std::string& char_name,
                            engine::Node* clone_root);
};

}  // namespace game
