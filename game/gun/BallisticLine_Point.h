#pragma once
// BallisticLine_Point: the aim line as POINTS small discs, one per path point,
// laid from the line's Shooter every frame.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/gun/BallisticLine.h"

namespace game {

class BallisticLine_Point : public BallisticLine::IBallisticLine {
  public:
    explicit BallisticLine_Point(BallisticLine& owner) : line(&owner) {}

    BallisticLine* line;
    std::vector<engine::Handle<engine::Node>> linePoints;

    bool Setup() override;
    void Update() override;
    void UpdateLine(const glm::vec3& startPosition, const glm::vec3& V0) override;
    void UpdateLine(const BulletShooter& shooter) override;
};

}  // namespace game
