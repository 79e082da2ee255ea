#pragma once
// CanAttackObjectFactory: the attackable objects of the map (its fires), each
// with hit points. It sits on the map root beside MapManager and reads the
// fires that the map builder cloned under "BlockClone". A damaged fire shrinks
// with its hit points (from maxScale at full down to minScale) and goes out
// (its node deactivated) at 0; ResetObjects lights every fire again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class CanAttackObjectFactory : public engine::Component {
  public:
    struct ObjectData {
        float ObjectHP = 0.0f;
        engine::Handle<engine::Node> Body;
    };

    // Collects every BlockFire under "BlockClone" (inactive ones too) at full
    // hit points. After each stage build.
    void ReadForNewStage();
    // Every fire back at full hit points, lit and at full size.
    void ResetObjects();
    // Takes `damage` from the fire whose node is attackTarget. True when a
    // record matched.
    bool Damage(engine::Node* attackTarget, float damage);
    // No fire left burning.
    bool IsAllDead() const;

    const std::vector<ObjectData>& CanAttackObjects() const { return canAttackObjects; }

    int objectHp = 30;
    float minScale = 0.4f;
    float maxScale = 1.0f;

  private:
    std::vector<ObjectData> canAttackObjects;
};

}  // namespace game
