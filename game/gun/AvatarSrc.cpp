#include "game/gun/AvatarSrc.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"

namespace game {

engine::Node* AvatarSrc::CloneChar(const std::string& /*cos_type*/, int /*body_idx*/,
                                   const std::string& char_name, engine::Node* clone_root) {
    engine::Node* model = GetNode()->FindChild(char_name);
    if (!model) {
        engine::Log::Error("AvatarSrc: no skin model named '" + char_name + "'");
        return nullptr;
    }
    engine::Node* clone = engine::Instantiate(*model, clone_root);
    clone->SetLocalPosition(glm::vec3(0.0f));
    return clone;
}

}  // namespace game
