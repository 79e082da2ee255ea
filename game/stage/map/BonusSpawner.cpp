/*
 * Adds up physics time and turns it into a capped series of enemy releases.
 */
#include "game/stage/map/BonusSpawner.h"

#include "engine/core/Time.h"

namespace game {

void BonusSpawner::Init() {
    sponeCount = 0;
    secTimer = 0.0f;
}

void BonusSpawner::FixedUpdateOnce() {
    secTimer += engine::Time::FixedDeltaTime();
    if (secTimer <= coolTime) return;
    if (sponeCount < sponeCountMax) {
        if (SpawnBonusEnemy) SpawnBonusEnemy(StartPos, EndPos);
        ++sponeCount;
    }
    // Restarting from 0 drops the overshoot, so each gap runs slightly longer than coolTime.
    secTimer = 0.0f;
}

}  // namespace game
