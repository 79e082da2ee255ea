#include "game/gun/BallisticLine_BreakLine.h"

#include <cmath>

#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "game/gun/BulletShooter.h"

namespace game {

bool BallisticLine_BreakLine::IsPlateShown(int a, double gameTime) {
    const long long n = static_cast<long long>(std::floor(2.0 * gameTime));
    return (a % 2 == 1) == (n % 2 == 1);
}

bool BallisticLine_BreakLine::Setup() {
    if (!line->lineResource) return false;
    const float w = PlateWidth();
    for (int i = 0; i < BallisticLine::POINTS - 1; ++i) {
        engine::Node* plate = engine::Instantiate(*line->lineResource, line->GetNode());
        plate->SetLocalScale({w, w, PlateDefaultScale});
        lines.emplace_back(plate);
    }
    return true;
}

void BallisticLine_BreakLine::Update() {
    const double t = engine::Time::GameTime();
    for (size_t a = 0; a < lines.size(); ++a) {
        engine::Node* plate = lines[a].Get();
        if (!plate) continue;
        const bool shown = line->isShowLine && IsPlateShown(int(a), t);
        if (plate->ActiveSelf() != shown) plate->SetActive(shown);
    }
}

void BallisticLine_BreakLine::UpdateLine(const glm::vec3& startPosition, const glm::vec3& V0) {
    const float w = PlateWidth();
    for (size_t a = 0; a < lines.size(); ++a) {
        engine::Node* plate = lines[a].Get();
        if (!plate) continue;
        const glm::vec3 A = line->PathPoint(startPosition, V0, float(a) * line->timePadding);
        const glm::vec3 B = line->PathPoint(startPosition, V0, float(a + 1) * line->timePadding);
        const glm::vec2 d(B.x - A.x, B.y - A.y);
        plate->SetPosition({A.x + d.x / 2, A.y + d.y / 2, startPosition.z});
        const float len = glm::length(d);
        if (len > 0.0f) {
            // Forward along the segment, flat side (local y) to the camera.
            // This is the look rotation with world up, rolled a quarter turn
            // about the segment (-90 degrees for arcs going right, +90 left),
            // but it stays defined for a straight fall, where world up would
            // be the forward itself.
            plate->LookAt(plate->Position() + glm::vec3(d / len, 0.0f), {0, 0, -1});
        }
        plate->SetLocalScale({w, w, len * PlateDefaultScale});
    }
}

void BallisticLine_BreakLine::UpdateLine(const BulletShooter& shooter) {
    UpdateLine(shooter.StartWorldPos(), shooter.GetV0());
}

}  // namespace game
