/*
 * Gathers particle systems on first enable, then polls them each frame and destroys the node when
 * none is alive.
 */
#include "game/lib/EffAutoDeleteOnFinish.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace game {

void EffAutoDeleteOnFinish::OnEnable() {
    // Enabling the node again must not add the same systems twice.
    if (collected_) return;
    collected_ = true;
    for (auto* ps : GetNode()->GetComponentsInChildren<engine::ParticleSystem>(true))
        particleSystems.emplace_back(ps);
}

void EffAutoDeleteOnFinish::Update() {
    // A handle whose system is gone counts as finished, so it can't keep the node alive.
    const bool alive = std::any_of(particleSystems.begin(), particleSystems.end(),
                                   [](const auto& ps) { return ps && ps->IsAlive(); });
    if (!alive) engine::Destroy(GetNode());
}

}  // namespace game
