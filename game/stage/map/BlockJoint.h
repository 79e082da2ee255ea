#pragma once
// BlockJoint: a platform that hangs from breakable chains. The physics world
// removes a joint that breaks under load (a heavy landing, a blast); on the
// next physics step the platform lets go of the rest of its chains and drops
// straight down: its bodies lose their hold on y and are fixed on x, their
// rotation constraints kept. Once broken it stays broken.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class BlockJoint : public engine::Component {
  public:
    void FixedUpdate() override;

    // Set in the template; a handle reads null once its joint has broken.
    std::vector<engine::Handle<engine::Joint>> joints;
    std::vector<engine::Handle<engine::Rigidbody>> activeOnBreak;
    bool breaked = false;
};

}  // namespace game
