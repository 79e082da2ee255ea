#pragma once
// EnemyAI_Move: an enemy that walks between its own cell and its end marker.
// Each physics step a Normal enemy steps towards its target at `speed`; once
// its root collider lies within endPointRadius of the target it turns back
// (Loop) or stops for good (FinishMove). Only a Normal enemy walks: a
// ragdolled, getting-up or dead one stays where the physics put it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "game/enemy/EnemyAI.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyAI_Move : public EnemyAI {
  public:
    void Init() override;
    void StepUpdate() override;
    const char* Kind() const override { return "move"; }

    glm::vec3 targetPos() const { return reverce ? startWorldPosition : endWorldPosition; }
    bool FinishMove() const { return finishMove_; }

    // Set by the factory: the enemy's own position and its end marker's.
    glm::vec3 startWorldPosition{0.0f};
    glm::vec3 endWorldPosition{0.0f};
    float speed = 4.0f;
    float endPointRadius = 0.5f;
    bool autoLookAtMovingForward = true;
    bool Loop = false;
    // false: heading for endWorldPosition; true: back to startWorldPosition.
    bool reverce = false;
    // The arrival query's results (at most kNearCheck).
    std::vector<engine::Collider*> nearCheck;
    static constexpr int kNearCheck = 5;

  protected:
    // One step of the walk (see the top of this file).
    void Patrol();

  private:
    bool finishMove_ = false;
};

}  // namespace game
