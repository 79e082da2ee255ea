// Interface stand-in: the real code comes with the enemies.
#include "game/enemy/EnemyFactory.h"

namespace game {

void EnemyFactory::ClearAll() {
    canAttackObjects.clear();
}
void EnemyFactory::ReadForNewStage() {
    ClearAll();
}
void EnemyFactory::CreateBonusEnemy(glm::vec3, glm::vec3) {}
void EnemyFactory::Damage(EnemyAI*, int, EnemyDamageType) {}
bool EnemyFactory::Dead(EnemyAI*, EnemyDamageType) {
    return false;
}
void EnemyFactory::StopAllCreatedEnemyRigidbody() {}
bool EnemyFactory::IsAllDead() const {
    return false;
}
bool EnemyFactory::IsAllEndDeadEffect() const {
    return true;
}
int EnemyFactory::DeadCount() const {
    return 0;
}

}  // namespace game
