/*
 * Steps the patrol and calls OnFinish on the step where FinishMove turns from false to true.
 */
#include "game/enemy/EnemyAI_Bonus.h"

namespace game {

void EnemyAI_Bonus::Init() {
    EnemyAI_Fly::Init();
    // Must follow the flyer's Init, which sets Loop to true; a looping patrol never finishes.
    Loop = false;
}

void EnemyAI_Bonus::StepUpdate() {
    const bool before = FinishMove();
    Patrol();
    if (!before && FinishMove() && OnFinish) OnFinish();
}

}  // namespace game
