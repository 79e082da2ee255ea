#include "game/gun/BallisticLine.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/gun/BallisticLine_BreakLine.h"
#include "game/gun/BallisticLine_Point.h"
#include "game/gun/BulletShooter.h"

namespace game {

BallisticLine::BallisticLine()
    : ballisticLineInterface(std::make_unique<BallisticLine_BreakLine>(*this)) {}

BallisticLine::BallisticLine(const BallisticLine& other)
    : Component(other),
      lineResource(other.lineResource),
      Shooter(other.Shooter),
      timePadding(other.timePadding),
      isShowLine(other.isShowLine),
      lastIsShowLine(other.lastIsShowLine) {
    if (dynamic_cast<const BallisticLine_Point*>(other.ballisticLineInterface.get()))
        ballisticLineInterface = std::make_unique<BallisticLine_Point>(*this);
    else
        ballisticLineInterface = std::make_unique<BallisticLine_BreakLine>(*this);
}

BallisticLine::~BallisticLine() = default;

void BallisticLine::UseImplementation(std::unique_ptr<IBallisticLine> implementation) {
    if (setupDone_) return;
    ballisticLineInterface = std::move(implementation);
}

float BallisticLine::Gravity() const {
    engine::PhysicsWorld* world = GetNode() ? engine::PhysicsWorld::Of(*this) : nullptr;
    return world ? world->Gravity().y : -9.81f;
}

glm::vec3 BallisticLine::PathPoint(const glm::vec3& S, const glm::vec3& V, float t) const {
    return {S.x + V.x * t, S.y + V.y * t + 0.5f * Gravity() * t * t, S.z};
}

void BallisticLine::EnsureSetup() {
    if (setupDone_ || !ballisticLineInterface || !IsActiveAndEnabled()) return;
    setupDone_ = ballisticLineInterface->Setup();
}

void BallisticLine::UpdateLine(const glm::vec3& startPosition, const glm::vec3& V0) {
    EnsureSetup();
    if (ballisticLineInterface) ballisticLineInterface->UpdateLine(startPosition, V0);
}

void BallisticLine::UpdateLine(const BulletShooter& shooter) {
    EnsureSetup();
    if (ballisticLineInterface) ballisticLineInterface->UpdateLine(shooter);
}

void BallisticLine::OnEnable() {
    EnsureSetup();
}

void BallisticLine::Update() {
    EnsureSetup();
    if (ballisticLineInterface) ballisticLineInterface->Update();
}

}  // namespace game
