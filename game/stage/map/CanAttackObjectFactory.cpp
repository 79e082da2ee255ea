/*
 * Keeps a list that ties fire nodes to their hit points. ReadForNewStage replaces the list, while
 * Damage and ResetObjects change its records together with the nodes' visibility and scale.
 */
#include "game/stage/map/CanAttackObjectFactory.h"

#include <algorithm>

#include "game/stage/map/BlockFire.h"

namespace game {

void CanAttackObjectFactory::ReadForNewStage() {
    // Cleared before the search, so a map without "BlockClone" doesn't keep the last stage's
    // fires.
    canAttackObjects.clear();
    engine::Node* clones = GetNode()->FindChild("BlockClone");
    if (!clones) return;
    for (BlockFire* fire : clones->GetComponentsInChildren<BlockFire>(true))
        canAttackObjects.push_back(ObjectData{float(objectHp), fire->GetNode()});
}

void CanAttackObjectFactory::ResetObjects() {
    for (auto& record : canAttackObjects) {
        if (!record.Body) continue;
        record.ObjectHP = float(objectHp);
        record.Body->SetActive(true);
        record.Body->SetLocalScale(glm::vec3(maxScale));
    }
}

bool CanAttackObjectFactory::Damage(engine::Node* attackTarget, float damage) {
    bool matched = false;
    for (auto& record : canAttackObjects) {
        if (!record.Body || record.Body.Get() != attackTarget) continue;
        matched = true;
        record.ObjectHP = std::max(record.ObjectHP - damage, 0.0f);
        // Avoids dividing by zero when objectHp is 0. With the default values, 15 damage to a full
        // fire leaves 15 of 30, a scale of 0.4 + 0.6 x 0.5 = 0.7.
        const float full = objectHp > 0 ? float(objectHp) : 1.0f;
        record.Body->SetActive(record.ObjectHP > 0.0f);
        record.Body->SetLocalScale(
            glm::vec3(minScale + (maxScale - minScale) * record.ObjectHP / full));
    }
    return matched;
}

bool CanAttackObjectFactory::IsAllDead() const {
    // A fire whose node is gone counts as out, and an empty list gives true.
    return std::none_of(canAttackObjects.begin(), canAttackObjects.end(),
                        [](const ObjectData& r) { return r.Body && r.ObjectHP > 0.0f; });
}

}  // namespace game
