#include "game/gun/SplashEffTransformUpdater.h"

#include <cmath>

namespace game {

void SplashEffTransformUpdater::SetActiveEffect(bool effectEnable) {
    if (effTransform && effTransform->ActiveSelf() != effectEnable)
        effTransform->SetActive(effectEnable);
}

void SplashEffTransformUpdater::Update() {
    engine::Node* eff = effTransform.Get();
    if (!eff) return;
    const glm::vec3 s = startPointTransform ? startPointTransform->Position() : glm::vec3(0.0f);
    const float len = glm::length(v0);
    const glm::vec3 u = len > 0.0f ? v0 / len : glm::vec3(0.0f);
    eff->SetPosition(s + u * distance + offset);
    eff->SetEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(v0.y, v0.x))});
}

}  // namespace game
