/*
 * Turns map texts into enemies and owns them through a list of shared records that hold a
 * behaviour, its nodes and its hit points. ReadForNewStage and CreateBonusEnemy both build through
 * AddEnemy, which wires hits back to Dead and hands the behaviour getters for its hit points. Dead
 * tells the behaviour at once but leaves the effect to a queue that Update drains. Removal empties
 * a slot instead of erasing it, so loops by index stay valid while behaviours run. Callbacks hold
 * records and behaviours weakly, so dropping a record can free both.
 */
#include "game/enemy/EnemyFactory.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/MapGlobalConfig.h"
#include "game/data/StageData.h"
#include "game/enemy/EnemyAI_Bonus.h"
#include "game/enemy/EnemyAI_Fly.h"
#include "game/enemy/EnemyAI_Move.h"
#include "game/enemy/EnemyData.h"
#include "game/enemy/EnemyHitReceiver.h"

namespace game {

using engine::Node;

namespace {

bool BeginsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool IsEnemyText(std::string_view c) {
    return BeginsWith(c, "敵N") || BeginsWith(c, "敵M") || BeginsWith(c, "敵F");
}

// A marker such as 敵N1e also passes IsEnemyText, so the reader needs this test to keep markers
// from becoming enemies.
bool IsEndMarker(std::string_view c) {
    return !c.empty() && c.back() == 'e';
}

// Enemies stand half a cell lower than the blocks of their cells.
glm::vec2 CellFeet(int x, int y) {
    // With s = 2, cell (3, 4) gives (6, 7): y is (4 - 0.5) * 2.
    const float s = MapGlobalConfig::MapSizeScale;
    return {float(x) * s, (float(y) - 0.5f) * s};
}

}  // namespace

// ---- ticks ----------------------------------------------------------------------------------

void EnemyFactory::ForEachAI(const std::function<void(EnemyAI&)>& fn) {
    // Goes by index and reads the size anew on each pass, because fn may append records and so
    // reallocate the list, which would invalidate iterators.
    for (size_t i = 0; i < canAttackObjects.size(); ++i) {
        // Held for the call: a behaviour may have its own record removed.
        std::shared_ptr<EnemyData> data = canAttackObjects[i];
        if (!data) continue;
        // Held separately from the record: ClearRecord resets data->ai, and a bonus enemy's
        // OnFinish gets there from inside its own StepUpdate. Without this copy the behaviour
        // could be destroyed while it is still running.
        std::shared_ptr<EnemyAI> ai = data->ai;
        if (ai) fn(*ai);
    }
}

void EnemyFactory::FixedUpdate() {
    if (!pauseEnemy) ForEachAI([](EnemyAI& ai) { ai.StepUpdate(); });
}

void EnemyFactory::Update() {
    // The wait starts at -1, so the first effect needs no delay. With frames of 0.03 s, 0.1 falls
    // to 0.07, 0.04, 0.01 and then -0.02, so the next effect plays on the fourth frame after.
    if (dead_task_interval > 0.0f) dead_task_interval -= engine::Time::DeltaTime();
    if (dead_task_interval <= 0.0f && !dead_tasks.empty()) {
        // Taken off the queue before it runs, so a task that adds to the queue or clears it does
        // no harm to this step.
        std::function<void()> task = std::move(dead_tasks.front());
        dead_tasks.pop_front();
        dead_task_interval = kDeadTaskInterval;
        if (task) task();
    }
    if (!pauseEnemy) ForEachAI([](EnemyAI& ai) { ai.Update(); });
}

void EnemyFactory::LateUpdate() {
    if (!pauseEnemy) ForEachAI([](EnemyAI& ai) { ai.LateUpdate(); });
}

// ---- building ---------------------------------------------------------------------------------

Node* EnemyFactory::FindTemplate(const char* name) const {
    Node* src = GetNode()->FindChild("BlockSrc");
    Node* t = src ? src->FindChild(name) : nullptr;
    if (!t)
        engine::Log::Error(std::string("EnemyFactory: no enemy template \"") + name +
                           "\" under BlockSrc");
    return t;
}

void EnemyFactory::ReadForNewStage() {
    // A missing template is logged once here and leaves a null pointer; AddEnemy then returns null
    // for the enemies that need it, and the others are still created.
    Node* walk = FindTemplate(kWalkTemplate);
    Node* walkM = FindTemplate(kWalkTemplateM);
    Node* fly = FindTemplate(kFlyTemplate);
    ClearAll();
    if (!stageData) {
        engine::Log::Error("EnemyFactory: no stage data to read the enemies from");
        return;
    }
    const auto& blocks = stageData->blocks;
    for (const auto& cell : blocks) {
        if (!IsEnemyText(cell.c) || IsEndMarker(cell.c)) continue;
        const bool flying = BeginsWith(cell.c, "敵F");
        Node* t = BeginsWith(cell.c, "敵M") ? walkM : flying ? fly : walk;
        // The whole text is the key: 敵N1 looks for 敵N1e. Cells that share a text also share the
        // first marker found for it.
        const std::string marker = cell.c + "e";
        auto end = std::find_if(blocks.begin(), blocks.end(),
                                [&](const auto& b) { return b.c == marker; });
        const glm::vec2 at = CellFeet(cell.x, cell.y);
        std::shared_ptr<EnemyAI> ai;
        if (end == blocks.end()) {
            // No marker: it stands, whatever its model.
            ai = std::make_shared<EnemyAI>();
        } else {
            std::shared_ptr<EnemyAI_Move> patrol =
                flying ? std::make_shared<EnemyAI_Fly>() : std::make_shared<EnemyAI_Move>();
            // Both ends are set before AddEnemy, since that runs Init and puts the enemy on the
            // list that the ticks walk.
            patrol->startWorldPosition = glm::vec3(at, 0.0f);
            patrol->endWorldPosition = glm::vec3(CellFeet(end->x, end->y), 0.0f);
            ai = std::move(patrol);
        }
        AddEnemy(t, std::move(ai), CellFeet(cell.x, cell.y), EnemyHp);
    }
}

// Clones the nodes, wires the callbacks, fills in the behaviour's parts and only then runs Init
// and lists the record. Nothing is cloned if a required piece is missing, so a null return leaves
// no nodes behind.
std::shared_ptr<EnemyData> EnemyFactory::AddEnemy(const Node* enemyTemplate,
                                                  std::shared_ptr<EnemyAI> ai, glm::vec2 position,
                                                  int h) {
    Node* group = GetNode()->FindChild("BlockClone");
    if (!enemyTemplate || !ai || !group) return nullptr;

    Node* clone = engine::Instantiate(*enemyTemplate, group);
    clone->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    clone->SetPosition({position.x, position.y, 0.0f});

    // A template may already carry a receiver, and its copy is then reused instead of adding a
    // second one that would report the same hits.
    auto* receiver = clone->GetComponent<EnemyHitReceiver>();
    if (!receiver) receiver = clone->AddComponent<EnemyHitReceiver>();
    receiver->ai = ai;
    std::weak_ptr<EnemyAI> weakAi = ai;
    engine::Handle<EnemyFactory> self(this);
    // A contact reported here goes straight to Dead and not through Damage, so it kills whatever
    // hit points are left, a bonus enemy's 10 included.
    receiver->OnDamage = [self, weakAi](EnemyHitReceiver*, const engine::Collision*,
                                        engine::Collider*, EnemyDamageType type) {
        if (auto target = weakAi.lock(); target && self) self->Dead(target.get(), type);
    };

    auto cloneOf = [group](const engine::Handle<Node>& t) -> Node* {
        // The extra nodes are optional: an unset template gives null, and the enemy is built
        // without that node.
        return t ? engine::Instantiate(*t, group) : nullptr;
    };
    Node* bloodClone = cloneOf(bloodResource);
    Node* balloonClone = cloneOf(fukidashiResource);
    Node* exClone = cloneOf(exResource);

    ai->animator = clone->GetComponentInChildren<engine::Animator>();
    ai->body = clone;
    ai->bodyRigidBody = clone->GetComponent<engine::Rigidbody>();
    ai->blood = bloodClone;
    ai->Fukidashi = balloonClone;
    ai->Ex = exClone;

    auto data = std::make_shared<EnemyData>();
    data->Body = clone;
    data->ai = ai;
    data->Blood = bloodClone;
    data->Fukidashi = balloonClone;
    data->Ex = exClone;
    data->hp = data->maxHp = h;

    // The record owns the behaviour, which owns these getters. A strong pointer here would close
    // the circle and neither would be freed; once the record is gone both getters return 0.
    std::weak_ptr<EnemyData> record = data;
    ai->CurrentHpGetter = [record] {
        auto d = record.lock();
        return d ? d->hp : 0;
    };
    ai->MaxHpGetter = [record] {
        auto d = record.lock();
        return d ? d->maxHp : 0;
    };
    // Init comes after the parts are assigned because it may read them: the flyer's turns off
    // gravity on bodyRigidBody and looks up its flame under body.
    ai->Init();
    canAttackObjects.push_back(data);
    return data;
}

std::shared_ptr<EnemyData> EnemyFactory::CreateBonusEnemy(glm::vec3 startPos, glm::vec3 endPos) {
    auto ai = std::make_shared<EnemyAI_Bonus>();
    auto data = AddEnemy(FindTemplate(kFlyTemplate), ai, glm::vec2(startPos), BonusEnemyHp);
    if (!data) return nullptr;
    // AddEnemy has already run Init, but the patrol reads these ends only in StepUpdate, so
    // setting them now is early enough.
    ai->startWorldPosition = startPos;
    ai->endWorldPosition = endPos;
    // Held weakly: the record owns the behaviour that owns this callback.
    engine::Handle<EnemyFactory> self(this);
    std::weak_ptr<EnemyData> record = data;
    ai->OnFinish = [self, record] {
        if (auto d = record.lock(); d && self) self->RemoveData(d.get());
    };
    return data;
}

// ---- damage and death ----------------------------------------------------------------------

void EnemyFactory::Damage(EnemyAI* ai, int damage, EnemyDamageType type) {
    if (!ai) return;
    for (size_t i = 0; i < canAttackObjects.size(); ++i) {
        std::shared_ptr<EnemyData> data = canAttackObjects[i];
        if (!data || data->ai.get() != ai) continue;
        const int old = data->hp;
        // The result stays within 0 and maxHp: 3 points less 5 gives 0, and 8 of 10 with damage -5
        // gives 10.
        data->hp = std::clamp(old - damage, 0, data->maxHp);
        // Only the step from above zero to zero kills, so further damage to a record already at
        // zero doesn't ask for another death.
        if (old > 0 && data->hp <= 0) Dead(ai, type);
    }
}

// Reached both from Damage and from a hit receiver. The isDead test keeps one enemy from being
// counted twice when several of its parts are hit together.
bool EnemyFactory::Dead(EnemyAI* ai, EnemyDamageType type) {
    if (!ai || ai->isDead()) return false;
    std::shared_ptr<EnemyAI> owner;
    for (const auto& data : canAttackObjects)
        if (data && data->ai.get() == ai) {
            // A kill by contact can arrive with points left; zeroing them keeps the record in line
            // with the death and makes the hit point getter return 0.
            data->hp = 0;
            owner = data->ai;
            break;
        }
    ai->Dead(type);
    // Counted even if no record matched. In that case owner is null, and the queued task finds
    // nothing to play.
    deadCount_ += 1;
    // Held weakly: a cleared stage drops its queue, and a removed enemy its effect.
    std::weak_ptr<EnemyAI> target = owner;
    dead_tasks.push_back([target, type] {
        if (auto a = target.lock()) a->ExecDeadEffect(type);
    });
    return true;
}

// ---- the stage as a whole -------------------------------------------------------------------

bool EnemyFactory::IsAllDead() const {
    return std::all_of(canAttackObjects.begin(), canAttackObjects.end(), [](const auto& data) {
        // Removed slots and enemies whose body node is gone don't hold the stage up. A body that
        // still exists without a behaviour counts as not dead.
        return !data || !data->Body || (data->ai && data->ai->isDead());
    });
}

bool EnemyFactory::IsAllEndDeadEffect() const {
    return std::all_of(canAttackObjects.begin(), canAttackObjects.end(), [](const auto& data) {
        return !data || !data->Body || (data->ai && data->ai->isEndDeadEffest());
    });
}

void EnemyFactory::StopAllCreatedEnemyRigidbody() {
    // Calls ForEachAI directly, so it takes effect even while pauseEnemy is set.
    ForEachAI([](EnemyAI& ai) {
        for (const auto& [collider, body] : ai.Rigidbodies()) {
            if (collider) collider->SetEnabled(false);
            if (body) body->SetIsKinematic(true);
        }
    });
}

// ---- clearing --------------------------------------------------------------------------------

void EnemyFactory::ClearRecord(EnemyData& data) {
    // The behaviour is let go before its nodes are destroyed. If this was the last owner, it is
    // freed while they still exist, and its queued death effect finds nothing.
    data.ai.reset();
    for (engine::Handle<Node>* n : {&data.Blood, &data.Body, &data.Fukidashi, &data.Ex})
        if (Node* node = n->Get()) engine::DestroyImmediate(node);
}

void EnemyFactory::RemoveData(const EnemyData* target) {
    for (auto& slot : canAttackObjects) {
        // The second test matters for a null target, which would otherwise match an already
        // emptied slot and dereference it below.
        if (slot.get() != target || !slot) continue;
        std::shared_ptr<EnemyData> data = std::move(slot);
        slot = nullptr;
        ClearRecord(*data);
        return;
    }
}

void EnemyFactory::ClearAll() {
    // Dropping the queue first means no effect of the old stage can play in the next one.
    dead_tasks.clear();
    deadCount_ = 0;
    // Moved out first: destroying nodes must not find a half-cleared list.
    std::vector<std::shared_ptr<EnemyData>> records = std::move(canAttackObjects);
    canAttackObjects.clear();
    for (auto& data : records)
        if (data) ClearRecord(*data);
}

}  // namespace game
