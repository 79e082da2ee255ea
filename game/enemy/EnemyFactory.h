#pragma once
// EnemyFactory: places a stage's enemies from its map cells, keeps one record
// per enemy, drives their behaviours, routes damage and death to them, paces
// the death effects and counts the dead.
//
// It sits on the map root beside MapManager: it clones the enemy templates
// found under the root's "BlockSrc" into its "BlockClone", so the map's
// freezing, thawing and clearing take the enemies along.
//
// Cells (reading order, s = MapGlobalConfig::MapSizeScale):
//   begins with 敵N, 敵M or 敵F, not ending in "e"  an enemy at (x s, (y - 0.5) s)
//   the same text followed by "e"                   that enemy's end marker
// 敵M takes the second walking model, 敵F the flying one, the rest the
// walking one. An enemy with an end marker patrols between its cell and the
// marker: it flies (EnemyAI_Fly) for 敵F and walks (EnemyAI_Move) otherwise.
// One without a marker stands (a plain EnemyAI), a 敵F one too.
//
// Ticks: each frame the death-effect queue runs first (one effect, then at
// least kDeadTaskInterval before the next), then, unless pauseEnemy, every
// behaviour's Update; LateUpdate and each physics step likewise drive
// LateUpdate and StepUpdate unless pauseEnemy.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyDamageType.h"

namespace game {

class StageData;
struct EnemyData;

class EnemyFactory : public engine::Component {
  public:
    static constexpr const char* kWalkTemplate = "simple_char_03_water_ragdoll";
    static constexpr const char* kWalkTemplateM = "simple_char_03m_water_ragdoll";
    static constexpr const char* kFlyTemplate = "simple_char_03fly_water_ragdoll";
    // Least time between two death effects.
    static constexpr float kDeadTaskInterval = 0.1f;

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

    // Empties the death-effect queue, zeroes DeadCount and destroys every
    // enemy with its blood pool, balloon and exclamation mark.
    void ClearAll();
    void ClearData() { ClearAll(); }
    // Clears, then creates the enemies of the current stage data.
    void ReadForNewStage();
    // One bonus enemy (EnemyAI_Bonus) at startPos (no half-cell offset) with
    // BonusEnemyHp, flying to endPos; once there it is removed (RemoveData).
    std::shared_ptr<EnemyData> CreateBonusEnemy(glm::vec3 startPos, glm::vec3 endPos);
    // Takes hit points off every record of this behaviour (negative heals, up
    // to maxHp); the record whose points run out dies with this type.
    // Virtual, as are the counts below, so the stage loop's tests can stand
    // their own enemies in.
    virtual void Damage(EnemyAI* ai, int damage, EnemyDamageType type);
    // Kills now: false if already dead. Counts the death and queues its effect.
    bool Dead(EnemyAI* ai, EnemyDamageType type);
    // Every collider of every enemy off and every body kinematic: the stage
    // is over.
    void StopAllCreatedEnemyRigidbody();
    // Empties the record's slot (indices don't shift) and destroys its nodes.
    // A bonus enemy that got away leaves this way; DeadCount stays.
    void RemoveData(const EnemyData* data);

    // Every live enemy is dead (true with none).
    virtual bool IsAllDead() const;
    // Every live enemy's death effect has finished (true with none).
    virtual bool IsAllEndDeadEffect() const;
    virtual int DeadCount() const { return deadCount_; }
    // One record per enemy in creation order; null where one was removed.
    const std::vector<std::shared_ptr<EnemyData>>& Enemies() const { return canAttackObjects; }
    void SetStageData(engine::Handle<StageData> data) { stageData = std::move(data); }

    // Adds one enemy cloned from `enemyTemplate` at (px, py, 0), with h hit
    // points. Null when the template, the behaviour or "BlockClone" is missing.
    std::shared_ptr<EnemyData> AddEnemy(const engine::Node* enemyTemplate,
                                        std::shared_ptr<EnemyAI> ai, glm::vec2 position, int h);

    // ---- fields ----------------------------------------------------------------------
    // Set by the stage loop: the behaviours are not driven (the death
    // effects still play out). Clearing leaves it as it is.
    bool pauseEnemy = false;
    // Templates cloned once per enemy, set in the scene.
    engine::Handle<engine::Node> bloodResource;
    engine::Handle<engine::Node> fukidashiResource;
    engine::Handle<engine::Node> exResource;
    engine::Handle<StageData> stageData;
    int EnemyHp = 1;
    int BonusEnemyHp = 10;
    // Death effects waiting their turn, oldest first.
    std::deque<std::function<void()>> dead_tasks;
    float dead_task_interval = -1.0f;

  protected:
    std::vector<std::shared_ptr<EnemyData>> canAttackObjects;

  private:
    engine::Node* FindTemplate(const char* name) const;
    void ClearRecord(EnemyData& data);
    // Calls fn on the behaviour of every record, in list order; records added
    // or removed meanwhile are safe.
    void ForEachAI(const std::function<void(EnemyAI&)>& fn);

    int deadCount_ = 0;
};

}  // namespace game
