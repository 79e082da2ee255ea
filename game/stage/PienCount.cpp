/*
 * Rewrites the label from the enemy factory each frame; the old text stays if stage, label or
 * factory is missing.
 */
#include "game/stage/PienCount.h"

#include <string>

#include "game/enemy/EnemyData.h"
#include "game/enemy/EnemyFactory.h"
#include "game/stage/LayerStage.h"

namespace game {

void PienCount::Update() {
    if (!stage || !countText) return;
    EnemyFactory* factory = stage->enemyFactory.Get();
    if (!factory) return;
    if (CountKilledMode) {
        countText->text =
            std::to_string(factory->DeadCount()) + " / " + std::to_string(stage->PerfectCount());
        return;
    }
    // Records without an ai don't count: 4 records, one dead and one lacking an ai, give 2.
    int alive = 0;
    for (const auto& record : factory->Enemies())
        if (record && record->ai && !record->ai->isDead()) ++alive;
    countText->text = std::to_string(alive);
}

}  // namespace game
