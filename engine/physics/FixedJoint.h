#pragma once
// FixedJoint: the two bodies keep the relative pose they had when the joint
// was made, as if welded. Box2D solves it softly, so long welded chains sag
// a little under load.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
  public:
    FixedJoint() = default;
    FixedJoint(const FixedJoint&) = default;

  protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, const glm::vec2& worldAnchor,
                    bool mirrored) override;
};

}  // namespace engine
