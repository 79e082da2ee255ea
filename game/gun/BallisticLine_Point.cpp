/*
 * Draws the aim line with a fixed pool of disc nodes that are moved and toggled, not recreated.
 * Setup fills the pool, and Update lays it from the shooter before applying a visibility change.
 * The last applied visibility is kept on the owning line.
 */
#include "game/gun/BallisticLine_Point.h"

#include "engine/render/ShapeRenderer.h"
#include "game/gun/BulletShooter.h"

namespace game {

bool BallisticLine_Point::Setup() {
    for (int i = 0; i < BallisticLine::POINTS; ++i) {
        engine::Node* point = line->GetNode()->CreateChild("line point");
        point->SetLocalScale(glm::vec3(0.1f));
        point->AddComponent<engine::ShapeRenderer>()->SetCircle(0.5f);
        point->SetActive(line->isShowLine);
        linePoints.emplace_back(point);
    }
    // Records the state the points were just given, so Update touches them only after a change.
    line->lastIsShowLine = line->isShowLine;
    return true;
}

void BallisticLine_Point::Update() {
    // Runs before the early return, so hidden points keep following the arc too.
    if (line->Shooter) UpdateLine(*line->Shooter);
    if (line->isShowLine == line->lastIsShowLine) return;
    for (auto& p : linePoints)
        if (p) p->SetActive(line->isShowLine);
    line->lastIsShowLine = line->isShowLine;
}

void BallisticLine_Point::UpdateLine(const glm::vec3& startPosition, const glm::vec3& V0) {
    // With a timePadding of 0.03, point 10 sits at 0.3 s of flight.
    for (size_t k = 0; k < linePoints.size(); ++k)
        if (engine::Node* p = linePoints[k].Get())
            p->SetPosition(line->PathPoint(startPosition, V0, float(k) * line->timePadding));
}

void BallisticLine_Point::UpdateLine(const BulletShooter& shooter) {
    UpdateLine(shooter.StartWorldPos(), shooter.GetV0());
}

}  // namespace game
