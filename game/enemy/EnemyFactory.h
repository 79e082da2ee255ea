#pragma once
// Interface stand-in: the real header comes with the enemy code.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/StageData.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyDamageType.h"
#include "game/enemy/EnemyData.h"

namespace game {

class EnemyFactory : public engine::Component {
  public:
    virtual void ClearAll();
    virtual void ReadForNewStage();
    virtual void CreateBonusEnemy(glm::vec3 startPos, glm::vec3 endPos);
    virtual void Damage(EnemyAI* ai, int damage, EnemyDamageType type);
    virtual bool Dead(EnemyAI* ai, EnemyDamageType type);
    virtual void StopAllCreatedEnemyRigidbody();
    virtual bool IsAllDead() const;
    virtual bool IsAllEndDeadEffect() const;
    virtual int DeadCount() const;
    // One record per enemy in creation order; null for an empty slot.
    const std::vector<std::shared_ptr<EnemyData>>& Enemies() const { return canAttackObjects; }
    void SetStageData(engine::Handle<StageData> data) { stageData = std::move(data); }

    bool pauseEnemy = false;
    engine::Handle<StageData> stageData;

  protected:
    std::vector<std::shared_ptr<EnemyData>> canAttackObjects;
};

}  // namespace game
