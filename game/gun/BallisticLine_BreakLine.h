#pragma once
// BallisticLine_BreakLine: the aim line as a dashed arc. POINTS − 1 plates are
// cloned once from the line's `lineResource`; laying the line stretches plate
// a over the path from point a to point a + 1, flat side to the camera. Every
// other plate shows, and the shown half swaps twice a second (by game time),
// so the dashes seem to crawl along the arc.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/gun/BallisticLine.h"

namespace game {

class BallisticLine_BreakLine : public BallisticLine::IBallisticLine {
  public:
    explicit BallisticLine_BreakLine(BallisticLine& owner) : line(&owner) {}

    std::vector<engine::Handle<engine::Node>> lines;
    BallisticLine* line;
    float PlateDefaultScale = 0.1f;
    float width = 0.1f;
    float PlateWidth() const { return PlateDefaultScale * width; }

    // Whether plate a shows at this game time, with the line shown.
    static bool IsPlateShown(int a, double gameTime);

    bool Setup() override;
    void Update() override;
    void UpdateLine(const glm::vec3& startPosition, const glm::vec3& V0) override;
    void UpdateLine(const BulletShooter& shooter) override;
};

}  // namespace game
