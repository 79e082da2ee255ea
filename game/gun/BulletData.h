#pragma once
// Interface stand-in: the real header comes with the gun code.
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

struct BulletData {
    engine::Handle<engine::Node> BodyObject;
    float Radius = 0.0f;
};

}  // namespace game
