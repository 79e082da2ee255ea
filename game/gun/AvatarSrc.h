#pragma once
// AvatarSrc: sits on the node registered as "CharSrc", whose direct children
// are the skin models, one per character name of the character list.
// CloneChar copies one of them for the stage's avatar or the skin reveal.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace game {

class AvatarSrc : public engine::Component {
  public:
    // Only char_name picks the model; the costume name and body index are
    // carried for the skins' bookkeeping. The clone sits at the origin of
    // clone_root. Null (and an error line) when no model has that name.
    engine::Node* CloneChar(const std::string& cos_type, int body_idx, const std::string& char_name,
                            engine::Node* clone_root);
};

}  // namespace game
