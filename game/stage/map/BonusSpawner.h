#pragma once
// BonusSpawner: releases the flying bonus enemies of a bonus stage along one
// path, at a fixed rhythm. The map builder sets it up right after Init; from
// then on each physics step of play adds to secTimer, and each time it passes
// coolTime one enemy is released (until sponeCountMax have been) and the
// timer starts again. Starting the timer at cool_time - first_cool_time makes
// the first release come after first_cool_time.
#include <functional>

#include <glm/glm.hpp>

#include "game/stage/map/MapGimmick.h"

namespace game {

class BonusSpawner : public MapGimmick {
  public:
    using SpawnFunc = std::function<void(glm::vec3 start, glm::vec3 end)>;

    void Init() override;
    void FixedUpdateOnce() override;

    glm::vec3 StartPos{0.0f};
    glm::vec3 EndPos{0.0f};
    float secTimer = 0.0f;
    float coolTime = 2.5f;
    SpawnFunc SpawnBonusEnemy;
    int sponeCount = 0;
    int sponeCountMax = 0;
};

}  // namespace game
