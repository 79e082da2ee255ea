#include "game/stage/map/BlockJoint.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/frame/GlobalObject.h"
#include "game/sound/SoundManager.h"

namespace game {

void BlockJoint::FixedUpdate() {
    if (breaked) return;
    const bool lostOne = std::any_of(joints.begin(), joints.end(),
                                     [](const engine::Handle<engine::Joint>& j) { return !j; });
    if (!lostOne) return;
    breaked = true;
    if (auto* sound = SystemCore<SoundManager>()) sound->PlaySE("se_sword");

    // The chains that held are let go at once, or they would swing the
    // platform off its straight fall.
    for (auto& joint : joints)
        if (joint) engine::DestroyImmediate(joint.Get());
    joints.clear();

    for (auto& body : activeOnBreak) {
        if (!body) continue;
        uint32_t c = body->Constraints();
        c = (c & ~uint32_t(engine::kFreezePositionY)) | engine::kFreezePositionX;
        body->SetConstraints(c);
        body->WakeUp();
    }
}

}  // namespace game
